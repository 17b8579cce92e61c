// Glue and tags at the edges of choices, functions, knots and empty lines.
Before the menu <>
* [Go] <> glued after the choice.
* Start <>
    continued on the next line.
- The middle line.
# lonely_tag
{tagged_func()} and more.
Text then divert <>
-> knot_with_tag
== knot_with_tag ==
# entry_tag
<> into a tagged knot.
A line whose function prints only a newline{newline_only()}and continues.
{""} <> After empty glue.
-> END
== function tagged_func ==
~ return "From func"
== function newline_only ==
~ temp x = 0

