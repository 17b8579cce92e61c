// Diverts to knots, stitches, local stitches, labelled gathers; DONE and END.
-> platform
== platform ==
On the platform.
-> platform.bench
= bench
A bench. <>
-> clock
= clock
A clock.
-> carriage.first
== carriage ==
Never seen: the knot's own text is skipped when diverting to a stitch.
-> DONE
= first
First class.
-> second
= second
Second class.
- (corridor) In the corridor.
{corridor < 2: -> corridor}
-> tail
== tail ==
The tail knot runs to DONE.
-> DONE
