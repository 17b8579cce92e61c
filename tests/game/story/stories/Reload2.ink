// Live reload, second version: a line edited, the paths kept.
VAR mood = "calm"
-> Hall
=== Hall ===
Hall one.
~ mood = "curious"
Hall two, edited.
-> Kitchen.Pantry
=== Kitchen ===
Kitchen top.
-> END
= Pantry
Pantry one.
Pantry two.
-> END
