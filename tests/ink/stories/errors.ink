// Runs that must fail: bad choice index, bad API use, runtime errors in content.
VAR x = 1
-> start
== start ==
Start.
* [Normal] Fine.
* [Bad random] {RANDOM(5, 1)}
* [Print] {x}
- -> END
== function f ==
~ return 1
