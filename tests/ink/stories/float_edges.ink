// Float printing edges: negative zero, tiny and huge magnitudes, whole values from division.
VAR third = 0.25
Zeroes {-0.5 * 0} {CEILING(-0.5)} {0.5 - 0.5} {FLOOR(0.5)}.
Halves {FLOAT(7) / 2} {FLOAT(-7) / 2} {1.5 * -1}.
Magnitudes {0.5 / 10000000} {123456.5 * 1000000.5 * 1000000.5 * 1000.5} {2.5 * 1000000}.
Round trips {0.1 * 3} {1.1 * 1.1} {third * 3} {100.5 / 3}.
Ints at the edge {2147483647} {-2147483647 - 1} {1000000 * 2000}.
Float min and max {MIN(0.5, -0.5)} {MAX(-1.5, -2.5)}.
-> END
