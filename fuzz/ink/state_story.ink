// The story the state fuzz target loads states into: threads, tunnels, functions with ref
// parameters, lists, sequences, random numbers and choices of every kind.
LIST Clues = (letter), knife, map
VAR trust = 1
VAR seen = -> lobby
VAR name = "guest"
-> lobby
== lobby ==
~ temp mood = "calm"
Lobby, trust {trust}. {~Quiet.|Busy.|Empty.} Roll {RANDOM(1, 6)}.
<- bellboy(mood)
* [Wait] -> lobby_wait
+ [Detour] -> tun ->
    Back, trust {trust}.
    -> lobby
* {trust > 2} [Leave] -> finish
* -> finish
== lobby_wait ==
~ raise(trust, 1)
~ Clues += knife
Waited {lobby_wait}; clues {Clues}.
-> lobby
== bellboy(mood) ==
* [Ask the bellboy, {mood}]
  The bellboy shrugs.
  -> DONE
== tun ==
~ temp local = 4
~ temp r = 1 + chatty(local)
Tunnel result {r}. {&one|two|three}
->->
== function chatty(x) ==
Chatty {x}.
~ trust = trust + x
~ return x
== function raise(ref v, by) ==
~ v = v + by
== finish ==
Finished with trust {trust}, {name}. # done
-> END
