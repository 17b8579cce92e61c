// Booleans, logical operators and bool coercion.
VAR yes = true
VAR no = false
VAR n = 3
Values {yes} {no}.
And {yes and no} {yes && yes}, or {no or no} {no or yes}.
Not {not yes} {not no} {not n} {not 0}.
Mixed {n and yes} {0 or no} {n > 2 and n < 4}.
Arithmetic on bools {yes + 1} {yes + yes} {no * 5}.
Equality {yes == true} {yes == 1} {no == 0} {yes != no}.
{yes: Yes branch.}
{not no: Not-no branch.}
{n and not no: Combined branch.}
-> END
