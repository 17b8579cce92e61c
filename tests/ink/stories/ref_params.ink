// Reference parameters to globals and to temporaries, passed on through other calls.
VAR gold = 10
VAR name = "Ada"
~ temp purse = 3
~ add(gold, 5)
~ add(purse, 2)
Gold {gold}, purse {purse}.
~ twice(gold)
~ twice(purse)
Twice: gold {gold}, purse {purse}.
~ rename(name)
Renamed {name}.
~ swap(gold, purse)
Swapped: gold {gold}, purse {purse}.
{bump_and_report(purse)} and purse is now {purse}.
-> knotted(gold)
== knotted(ref g) ==
~ g = g + 100
In a knot: {g}, global {gold}.
-> END
== function add(ref x, n) ==
~ x = x + n
== function twice(ref y) ==
~ add(y, y)
== function rename(ref s) ==
~ s = s + " Byron"
== function swap(ref a, ref b) ==
~ temp t = a
~ a = b
~ b = t
== function bump_and_report(ref v) ==
~ v++
~ return "bumped to {v}"
