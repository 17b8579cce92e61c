// Globals, constants and temporaries: declaration, reassignment, scope across diverts.
CONST LIMIT = 3
CONST TITLE = "Nightcar"
VAR count = 0
VAR label = "start"
VAR ratio = 0.5
VAR flag = false
{TITLE} limit {LIMIT}: count {count}, label {label}, ratio {ratio}, flag {flag}.
~ temp local = 10
~ count = count + LIMIT
~ label = label + "ed"
~ ratio = ratio * 3
~ flag = not flag
~ local = local * 2
Now count {count}, label {label}, ratio {ratio}, flag {flag}, local {local}.
-> elsewhere
== elsewhere ==
~ temp other = count + 1
Elsewhere other {other}.
~ count++
-> again
== again ==
~ temp other = "text now"
Again other {other}, count {count}.
-> END
