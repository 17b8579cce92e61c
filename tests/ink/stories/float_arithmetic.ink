// Float operators and the shortest round-trip printing of doubles.
VAR f = 2.5
VAR third = 0.0
~ third = FLOAT(1) / 3
Third {third}, sum {0.1 + 0.2}, product {f * 1.1}, quotient {f / 4}.
Mixed {f + 1} {3 - f} {f * 3} {7 / f}.
Remainder {7.5 % 2} {-7.5 % 2}.
Negative {-f}, min {MIN(f, 1.25)}, max {MAX(f, 9)}.
Floor {FLOOR(2.7)} {FLOOR(-2.5)}, ceiling {CEILING(2.2)} {CEILING(-2.5)}, int {INT(2.7)}.
Floor then divide {FLOOR(7.5) / 2}.
Pow {POW(2.5, 2)} {POW(4, 0.5)} {POW(2, -1)}.
Big {123456789.5 * 1000000.5 * 10000000.5} {1000000.5 * 1000000.5 * 1000000.5 * 1000.5}.
Small {f / 10000000} {1.5 / 1000000}.
Compare {f > 2} {f < 2.4} {f == 2.5} {f != 2.5}.
Precision {308641.25} {1.1 + 2.2} {3.3 * 3}.
Truthiness {f and true} {f or false}.
-> END
