// Jumping from the game: to knots, stitches, with arguments, after the end; turns advance.
VAR hops = 0
Opening, turn {TURNS()}.
* [On] -> hub
== hub ==
~ hops++
Hub {hub}, hops {hops}, turn {TURNS()}.
-> hub.desk
= desk
Desk {desk}.
+ [Again] -> hub
+ [Quit] -> END
== greet(who, times) ==
Greeting {who} {times} times, turn {TURNS()}.
-> END
== room ==
= corner
Corner {corner}.
-> END
