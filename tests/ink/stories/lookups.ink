// Name lookups: list items against temporaries, divert-target parameters to tunnels, counts of
// labelled choices and stitches through divert targets, and variable choice targets.
LIST Shade = dim, bright
VAR goal = -> yard.gate
-> start
== start ==
~ temp dim_level = 4
Item {dim} and temp {dim_level}; qualified {Shade.bright}.
-> via(-> yard.gate) ->
Back from via; gate seen {READ_COUNT(-> yard.gate)} times, since {TURNS_SINCE(-> yard.gate)}.
* (pick) [Pick] -> goal
* [Other] -> goal
== via(-> where) ==
Via, going to the tunnel target.
-> where ->
->->
== yard ==
= gate
The gate ({gate}), start.pick {start.pick}.
{gate < 2: ->->}
-> fallback_tunnel ->
-> END
== fallback_tunnel ==
* -> 
    Fallback inside a tunnel.
    ->->
