// A whole float stays a float through a save and a load (C# semantics; inkjs saves it as an int).
VAR f = 1.5
~ f = f + f
Doubled {f}.
+ [Halve] Halved {f / 2}.
    -> END
