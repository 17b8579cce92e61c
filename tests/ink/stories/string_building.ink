// Functions, sequences and conditionals inside string building (string literals, choice text).
VAR n = 0
~ temp s = "{greet("Ada")} and {greet("Bo")}"
Built: {s}.
~ temp t = "{n > 0: positive|not positive} {&one|two}"
Then: {t}.
~ n = 2
~ temp u = "count {count()} {count()}"
Counted: {u}; n is {n}.
* [{greet("menu")} {count()}] Picked with n {n}.
* {count() > 0} [Conditional calls {n}] Second, n {n}.
- Done, n {n}.
-> END
== function greet(who) ==
~ return "hi " + who
== function count() ==
~ n++
~ return n
