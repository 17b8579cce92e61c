// Fallback choices: taken when nothing else is left, without a turn.
VAR tries = 0
-> room
== room ==
Room, turn {TURNS()}.
~ tries++
* [First]
* [Second]
* -> out
- -> room
== out ==
Fallback reached at turn {TURNS()} after {tries} tries.
-> chained
== chained ==
* ->
    Fallback with content, turn {TURNS()}.
    -> final
== final ==
* {false} Hidden
*  -> 
    Final fallback after whitespace.
- The end.
-> END
