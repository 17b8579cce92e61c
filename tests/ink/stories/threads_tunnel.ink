// A thread started inside a tunnel: taking its choice returns from the tunnel.
-> visit ->
Returned from the visit.
-> END
== visit ==
~ temp mood = "curious"
Visiting, {mood}.
<- chat(mood)
* [Look at the map] You look at the map.
    ->->
== chat(mood) ==
* [Chat] You chat, still {mood}.
    ->->
* [Wave] You wave.
    -> DONE
