// Tunnels: plain, nested, with parameters, chained, returning elsewhere, via variables.
VAR detour = -> side_trip
Start.
-> greet ->
Back at the start.
-> count_to(3) ->
-> greet -> farewell("friend") ->
-> detour ->
-> redirect ->
Not reached: the redirect returned elsewhere.
-> END
== greet ==
Hello from the tunnel.
-> inner ->
Still in greet.
->->
== inner ==
Inner tunnel.
->->
== count_to(n) ==
Counting {n}.
{n > 1: -> count_to(n - 1) ->}
Done counting {n}.
->->
== farewell(who) ==
Farewell, {who}.
->->
== side_trip ==
A side trip through a variable.
->->
== redirect ==
Redirecting.
->-> landing
== landing ==
Landed after the redirect.
-> END
