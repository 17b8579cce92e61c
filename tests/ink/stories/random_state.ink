// Random state survives save and load, and look-ahead never draws twice.
VAR last = 0
-> pick
== pick ==
~ last = RANDOM(1, 1000)
Drew {last}.
~ temp after = RANDOM(1, 1000)
Then {after}, {~heads|tails|edge}.
+ [Again] -> pick
+ [Stop] -> END
