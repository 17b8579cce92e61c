// `not` on a float gives a bool (C# semantics; inkjs gives the number 0 or 1).
VAR f = 1.5
Not of floats {not f} {not FLOAT(0)} {not (f - 1.5)}.
{not f: never|Branch taken on a bool.}
-> END
