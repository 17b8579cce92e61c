// Glue joins lines across text, diverts, knots and functions.
We hurried <>
-> corridor
== corridor ==
<> down the corridor.
Then we <>
{stop()} <>
and waited.
Before glue
<> after glue on the next line.
A{space()}B
Left <> {""} <> right.
{true:
    Inside a conditional <>
}
and outside.
-> END
== function stop ==
stopped
== function space ==
~ return " "
