// The shuffle hash sums UTF-16 code units of the container path: non-ASCII knot names.
VAR n = 0
-> café
== café ==
~ n++
Café says {~un|deux|trois|quatre|cinq}.
{n < 6: -> café}
-> δρόμος
== δρόμος ==
Δρόμος says {~ένα|δύο|τρία}.
{n < 10: 
    ~ n++
    -> δρόμος
}
-> END
