// inkjs-compiler: -c
// Counting every visit (compiled with -c): counts of knots, stitches and gathers never named in
// the story, seen through the game's jump and a function reading them through READ_COUNT.
VAR where = -> a
-> a
== a ==
A, count {READ_COUNT(where)}.
- (g) Gather in a.
+ [To b] -> b
+ [Again] -> a
== b ==
= s1
B one, a seen {READ_COUNT(-> a)} times, gather {READ_COUNT(-> a.g)}.
~ where = -> b.s1
-> a
