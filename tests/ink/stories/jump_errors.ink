// Jumps the game may not make: an approximate path warns, a missing path fails.
-> hub
== hub ==
Hub.
- (label) Label.
+ [Stay] -> hub
