// Once-only and sticky choices, bracketed text, start content repeated on selection.
-> menu
== menu ==
What now?
* Look around[.] carefully, slowly.
    You look around.
* [Sit down] You sit.
+ Knock[] on the door
    Nobody answers.
+ [   Spaces   around  bracket   ]
* Hello[ there] friend -> menu
* {menu > 3} Leave -> END
- -> menu
