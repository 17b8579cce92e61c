// Threads inside threads, threads with text only, and threads joined inside a weave loop.
VAR rounds = 0
-> hall
== hall ==
~ rounds++
Hall, round {rounds}.
<- announcer
<- left_door
+ [Wait a moment] -> hall
* {rounds > 1} [Go home] -> END
== announcer ==
The announcer speaks ({rounds}).
-> DONE
== left_door ==
<- left_inner
* [Open the left door]
    The left door opens.
    -> hall
== left_inner ==
{rounds > 2: A draught from behind the door.}
* [Knock on the left door] Knock knock.
    -> END
