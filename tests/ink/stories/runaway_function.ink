// Runaway: a function that calls itself without end.
Start.
{forever(1)}
== function forever(n) ==
~ return forever(n + 1)
