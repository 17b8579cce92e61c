// Observers: batched per Continue in first-change order, set-and-back still reported.
VAR a = 0
VAR b = 0
VAR word = "x"
LIST Flags = (one), two
~ b = 1
~ a = 1
~ b = 2
One line changing b, a, b.
~ a = 5
~ a = 0
Set and back again.
~ word = word + "y"
~ Flags += two
~ Flags -= two
Word and list changed.
* [Change in choice] 
    ~ a = 100
    Chose.
- ~ b = b + 1
Gathered.
~ temp unused = bump()
Function changed a.
-> END
== function bump ==
~ a = a + 1
~ return a
