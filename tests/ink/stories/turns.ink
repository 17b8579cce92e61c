// TURNS, TURNS_SINCE, READ_COUNT through variables and CHOICE_COUNT.
VAR target = -> waiting
-> waiting
== waiting ==
Turn {TURNS()}, since waiting {TURNS_SINCE(-> waiting)}, since talk {TURNS_SINCE(-> talk)}.
Read count via variable {READ_COUNT(target)}, direct {READ_COUNT(-> talk)}.
+ [Talk] -> talk
+ [Wait] -> waiting
+ {TURNS() > 2} [Leave] -> leave
== talk ==
Talking at turn {TURNS()}; choices so far {CHOICE_COUNT()}.
+ [A] 
+ [B]
- Choices after the menu: {CHOICE_COUNT()}.
~ target = -> talk
-> waiting
== leave ==
Leaving after {TURNS()} turns; talk seen {talk} times, since {TURNS_SINCE(-> talk)}.
-> END
