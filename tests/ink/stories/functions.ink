// Functions: return values, recursion, early returns, calls as statements and in conditions.
VAR calls = 0
Factorial {fact(6)}, fibonacci {fib(12)}.
Sign {sign(-4)} {sign(0)} {sign(9)}.
~ note()
~ note()
Calls counted {calls}.
{is_even(10): Ten is even.}
{is_even(7): never|Seven is odd.}
Nested {add(add(1, 2), add(3, 4))}.
Void result prints nothing: [{nothing()}].
String result: {shout("hey")}.
~ temp r = fact(3) + fib(5) * 2
Expression {r}.
-> END
== function fact(n) ==
{n <= 1:
    ~ return 1
}
~ return n * fact(n - 1)
== function fib(n) ==
{n < 2:
    ~ return n
}
~ return fib(n - 1) + fib(n - 2)
== function sign(x) ==
{
    - x < 0:
        ~ return -1
    - x > 0:
        ~ return 1
}
~ return 0
== function note ==
~ calls++
== function is_even(n) ==
~ return n % 2 == 0
== function add(a, b) ==
~ return a + b
== function nothing ==
~ return
== function shout(s) ==
~ return s + "!"
