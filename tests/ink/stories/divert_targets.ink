// Divert targets held in variables and passed as parameters.
VAR next = -> kitchen
VAR where = -> hall
-> start
== start ==
Start.
-> next
== kitchen ==
Kitchen.
~ next = -> cellar
Same target? {where == -> hall} {next == -> hall} {next != -> hall}.
-> visit(-> hall)
== cellar ==
Cellar.
-> END
== hall ==
Hall.
-> next
== visit(target) ==
Visiting through a parameter.
~ temp t = target
-> t
