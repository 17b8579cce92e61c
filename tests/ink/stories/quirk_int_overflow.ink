// Ints are 32-bit and wrap around (C# semantics; inkjs keeps growing as doubles).
VAR big = 2147483647
Wrapped {big + 1} {big * 2} {-big - 2} {big + big + 2}.
~ temp grow = 65536
~ grow = grow * 65536
Squared {grow} then {grow + 5}.
~ temp edge = 2147483647
~ edge++
Incremented past the top {edge}.
~ edge -= 1
Decremented past the bottom {edge}.
-> END
