// Setting and reading globals from the game, with observers firing at once.
VAR n = 1
VAR f = 0.5
VAR s = "text"
VAR b = false
VAR l = ()
LIST Tools = hammer, saw
VAR target = -> other
Values: {n} {f} {s} {b} [{l}].
+ [Show] Shown: {n} {f} {s} {b} {n + 1} {f * 2} {s + "!"} {b or n > 5}.
    -> END
== other ==
-> END
