// Runtime errors in content, one knot each, reached by a jump from the game: every run fails.
LIST Items = cup, plate
VAR items = (cup)
VAR target = -> start
-> start
== start ==
Nothing wrong here.
-> END
== list_vs_int ==
{items == 1}
-> END
== strings_ordered ==
{"a" < "b"}
-> END
== int_plus_list ==
{1 + items}
-> END
== divert_vs_int ==
{target == 3}
-> END
== void_in_operator ==
{1 + nothing()}
-> END
== random_reversed ==
{RANDOM(3, 1)}
-> END
== list_has_string ==
{items ? "cup"}
-> END
== strings_and ==
{"a" && "b"}
-> END
== function nothing ==
~ return
