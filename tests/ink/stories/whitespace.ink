// Whitespace-only and empty output still make lines; logic-only lines make none.
VAR x = 0
~ x = 1
First.
{""}
Second.
~ x = 2
{x > 5: never}
Third after a false condition.
 -> spaced
== spaced ==
   
After a divert preceded by a space.
{" "}
Word {""} word.
-> END
