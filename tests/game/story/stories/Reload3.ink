// Live reload, third version: the stitch the player stands in is gone, its knot rebuilt.
VAR mood = "calm"
-> Hall
=== Hall ===
Hall one.
~ mood = "curious"
Hall two, edited.
-> Kitchen
=== Kitchen ===
Kitchen top, rebuilt with {mood}.
-> END
