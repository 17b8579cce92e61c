// Knots and stitches with parameters, including divert-target parameters.
-> greet("Mira", 3)
== greet(who, times) ==
Hello, {who} ({times}).
{times > 1: -> greet(who, times - 1)}
-> room.with("lamp", 2.5, true)
== room ==
= with(thing, weight, lit)
A {thing} weighing {weight}, lit {lit}.
-> pass(-> finale, "note")
== pass(-> target, gift) ==
Passing a {gift}.
-> target
== finale ==
Finale.
-> END
