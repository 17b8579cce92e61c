// Integer division or remainder by zero is a runtime error (C# semantics; inkjs yields Infinity
// or NaN).
VAR zero = 0
-> divide
== divide ==
Before the division.
Result {10 / zero}.
-> END
== remainder ==
Before the remainder.
Result {10 % zero}.
-> END
