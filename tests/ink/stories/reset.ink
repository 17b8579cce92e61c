// Resetting the state: globals back to their defaults, observers told, counts cleared.
VAR score = 0
VAR name = "nobody"
LIST Keys = (brass), iron
-> room
== room ==
~ score += 10
~ name = "someone"
Room visit {room}, score {score}, name {name}, keys {Keys}, {~red|green|blue}.
~ Keys += iron
+ [Again] -> room
+ [End] -> END
