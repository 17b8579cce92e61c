// Deep recursion: thousands of function and tunnel frames.
Sum to 3000 is {sum_to(3000)}.
Depth {depth(2500, 0)}.
-> dig(1500) ->
Back from digging.
-> END
== function sum_to(n) ==
{n == 0:
    ~ return 0
}
~ return n + sum_to(n - 1)
== function depth(n, acc) ==
{n == 0:
    ~ return acc
}
~ return depth(n - 1, acc + 1)
== dig(n) ==
{n > 0:
    -> dig(n - 1) ->
- else:
    At the bottom.
}
->->
