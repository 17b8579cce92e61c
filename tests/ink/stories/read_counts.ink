// Read counts of knots, stitches and labels; self-diverts do not count, bounces do.
VAR loops = 0
-> hub
== hub ==
Hub visit {hub}, stitch {hub.side} times, label {hub.mark} times.
~ loops++
{loops == 2: -> hub.side}
{loops < 4: -> bounce}
-> selfloop
= side
Side stitch {side}, knot {hub}.
- (mark) Mark {mark}.
-> hub
== bounce ==
Bounce {bounce}.
-> hub
== selfloop ==
Self loop count {selfloop}.
{selfloop < 3 and loops < 8:
    ~ loops++
    -> selfloop
}
Visited hub? {hub: yes|no}. Visited never? {never: yes|no}. Count of never {never}.
-> END
== never ==
-> END
