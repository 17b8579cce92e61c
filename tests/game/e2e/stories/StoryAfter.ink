// The same story after an update: the corridor's "ticket" stitch is gone, the knot remains.
VAR clues = 0
-> DONE

== corridor ==
The corridor, rewritten.
The conductor has moved on.
-> DONE
