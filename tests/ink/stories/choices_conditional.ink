// Choices guarded by conditions, several conditions, and read counts of choices.
VAR key = false
VAR coins = 2
-> door
== door ==
A locked door.
* (take) [Take the key]
    ~ key = true
* {key} [Unlock the door] -> through
* {coins > 0} {not key} [Bribe the guard]
    ~ coins--
+ {coins >= 0} [Count coins ({coins})]
* {take} {coins < 2} [Remember taking the key after bribing]
- -> door
== through ==
Through, having taken {door.take} key.
-> END
