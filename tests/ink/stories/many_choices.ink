// Thirty threads each adding a choice to one long menu, then one more from the main flow.
VAR i = 0
-> loop
== loop ==
~ i++
<- option(i)
{i < 30: -> loop}
+ [The last one] -> picked(0)
== option(n) ==
+ [Option {n}] -> picked(n)
== picked(n) ==
Picked {n} of {i}.
-> END
