// Evaluating functions from the game: return values, text output, side effects.
VAR total = 0
LIST Colours = red, green
Before.
* [Go] Going, total {total}.
- After, total {total}.
-> END
== function add(a, b) ==
~ total = total + a + b
~ return a + b
== function describe(x) ==
Describing {x}.
Second line.
~ return "described"
== function half(x) ==
~ return x / 2.0
== function nothing ==
Just text.
== function colour ==
~ return (green)
== function where ==
~ return -> elsewhere
== function flag(b) ==
~ return not b
== function concat(s, n) ==
~ return s + n
== elsewhere ==
-> END
