// Live reload, first version: a knot, a stitch and a variable that changes on the way.
VAR mood = "calm"
-> Hall
=== Hall ===
Hall one.
~ mood = "curious"
Hall two.
-> Kitchen.Pantry
=== Kitchen ===
Kitchen top.
-> END
= Pantry
Pantry one.
Pantry two.
-> END
