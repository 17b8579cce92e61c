// Runaway: a tunnel that tunnels into itself without end.
Start.
-> dig ->
Never printed.
-> END
== dig ==
-> dig ->
->->
