// A float stays a float when its value is whole; POW gives a float (C# semantics).
VAR f = 1.5
~ temp whole = f + f
Whole {whole}, halved {whole / 2}.
~ temp p = POW(2, 3)
Pow {p}, divided {p / 3}.
Multiplied {(2.5 * 2) / 4} and floor {FLOOR(4.5) / 4}.
Max of float {MAX(1.5, 3) / 2}.
-> END
== function twice(x) ==
~ return (x * 2) / 4
