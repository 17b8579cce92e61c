// Start content runs once for the menu and again when the choice is taken.
VAR calls = 0
-> talk
== talk ==
+ Say {&hi|hello|hey}
+ Count {tick()}[] calls
+ [Stop] -> stop
- Said it; calls {calls}.
-> talk
== stop ==
Calls in total {calls}.
-> END
== function tick ==
~ calls++
~ return calls
