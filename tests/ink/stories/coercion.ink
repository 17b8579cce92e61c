// Mixed-type operands: bools, ints, floats and strings coerced to a common type.
VAR t = true
Bool with float {t + 0.5}, bool with string {"is " + t}, float with string {1.5 + "x"}.
String equality with numbers {"1" == 1} {"2.5" == 2.5} {"true" == t}.
Int and float {3 + 0.25} {MIN(2, 1.5)} {MAX(2, 1.5)} {3 == 3.0} {4 > 3.5}.
Divert target printed {-> somewhere}.
Comparisons of bools {t > false} {t == 1} {false < 0.5}.
-> END
== somewhere ==
-> END
