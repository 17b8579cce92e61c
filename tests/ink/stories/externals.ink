// External functions with ink fallbacks (nothing is bound, so the fallbacks run).
EXTERNAL describe(thing)
EXTERNAL roll(sides)
EXTERNAL ping()
VAR pings = 0
It is {describe("lamp")}.
You roll {roll(6)}.
{ping()} pings so far.
~ ping()
{ping() > 2: Pinged more than twice.}
A line, then a call after the newline.
~ ping()
Pings: {pings}.
-> END
== function describe(thing) ==
~ return "a " + thing
== function roll(sides) ==
~ return sides / 2
== function ping() ==
~ pings++
~ return pings
