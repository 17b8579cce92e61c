// Saving and loading at choice stops, mid-line inside functions and tunnels, and after the end.
LIST Clues = (letter), knife
VAR trust = 1
VAR seen = -> lobby
-> lobby
== lobby ==
~ temp mood = "calm"
Lobby, trust {trust}, mood {mood}. {~Quiet.|Busy.|Empty.}
<- bellboy
* [Wait] -> lobby_wait
* [Detour] -> tun ->
    Back in the lobby after the detour, trust {trust}.
    -> finish
== lobby_wait ==
~ trust = trust + 1
~ Clues += knife
Waited {lobby_wait}; clues {Clues}.
-> lobby
== bellboy ==
* [Ask the bellboy]
  The bellboy shrugs.
  -> DONE
== tun ==
~ temp local = 40
~ temp r = 1 + chatty(local)
Tunnel result {r}.
->->
== function chatty(x) ==
Chatty one {x}.
Chatty two {x + 1}.
~ trust = trust + x
~ return x
== finish ==
Finished with trust {trust}.
-> END
