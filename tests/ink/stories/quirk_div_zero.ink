// An int divided by zero is a runtime error (C# semantics; inkjs yields Infinity).
VAR zero = 0
Before the division.
Result {10 / zero}.
-> END
