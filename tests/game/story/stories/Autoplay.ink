// A small story that any run of choices plays through whole: the hub's choices are each taken
// once, every knot and stitch is on the way, and the end comes when all are taken.
VAR PLAYER_NAME = "Wren"
VAR Inventory = 0
Ottoline::Tickets, please.
>>>>Hold(0.5)
-> Hub
=== Hub ===
Where now?
* [The dining car] -> Dining
* [The lounge] -> Lounge.Bar
* [The baggage car] -> Baggage
* -> Farewell
=== Dining ===
The dining car is empty.
-> Hub
=== Lounge ===
Nobody plays the piano.
-> Hub
= Bar
A glass rings on the bar.
-> Lounge
=== Baggage ===
>>>>PlaySFX(Lockopen)
Trunks, and one of them breathing.
-> Hub
=== Farewell ===
Bram::Goodnight.
-> END
