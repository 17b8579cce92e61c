// Integer operators where inkjs and the C# runtime agree (non-negative division).
VAR a = 17
VAR b = 5
Sum {a + b}, difference {a - b}, product {a * b}, quotient {a / b}, remainder {a % b}.
Negative remainders: {-7 % 3} {7 % -3} {-7 % -3}.
Negation {-a}, double negation {- -a}.
Min {MIN(a, b)}, max {MAX(a, b)}, min negative {MIN(-3, 2)}.
Pow {POW(2, 10)} and {POW(3, 0)}.
Floor, ceiling and int of ints: {FLOOR(a)} {CEILING(a)} {INT(a)}.
Float of int: {FLOAT(a) / 2}.
Comparisons: {a > b} {a < b} {a >= 17} {a <= 16} {a == 17} {a != 17}.
Precedence: {2 + 3 * 4} {(2 + 3) * 4} {20 - 4 - 3} {100 / 10 / 5}.
Large: {1000000 * 1000}.
~ a += 3
~ b -= 1
~ a++
~ b--
After updates: {a} {b}.
-> END
