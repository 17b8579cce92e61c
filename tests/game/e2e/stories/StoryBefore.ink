// A story as it was when a game was saved: the save stands in the corridor's "ticket" stitch.
VAR clues = 0
-> DONE

== corridor ==
The corridor, as it was.
-> ticket
= ticket
~ clues = 2
The conductor asks for your ticket.
The conductor punches it twice.
-> DONE
