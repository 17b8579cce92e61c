// Observers fire on assignments of a different value object: re-running the same literal
// assignment (a number or divert-target literal in the story) is not a change, computed values are.
VAR n = 0
VAR d = -> a
VAR s = "x"
VAR c = 0
VAR f = 0.5
VAR k = 0
LIST L = one, two
VAR l = ()
-> loop
== loop ==
~ n = 1
~ d = -> loop
~ s = "lit"
~ c = c + 0
~ f = 1.5
~ k = 3
~ l = (one)
Pass {loop}: {n} {d} {s} {c} {f} {k} {l}.
~ temp t = 7
~ n = t
+ [Again] -> loop
+ [Stop] -> a
== a ==
~ n = 1
Stopped.
-> END
