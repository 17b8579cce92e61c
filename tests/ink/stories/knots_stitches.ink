// A knot made only of stitches starts in its first one; tunnel chains end in a divert.
VAR back = -> home
-> carriage
== carriage ==
= front
Front of the carriage, stitch count {front}.
-> rear
= rear
Rear of the carriage.
-> one -> two -> home
== one ==
Tunnel one.
->->
== two ==
Tunnel two.
->->
== home ==
Home, visited {home}.
{home < 2: -> carriage.rear}
-> bounce ->
Not printed: the tunnel returned to the variable's target.
-> END
== bounce ==
~ back = -> last
Bouncing.
->-> back
== last ==
Last, carriage visited {carriage} times, front {carriage.front}, rear {carriage.rear}.
-> END
