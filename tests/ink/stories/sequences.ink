// Stopping, cycle and once-only sequences, inline and multi-line, visited in a loop.
VAR round = 0
-> loop
== loop ==
~ round++
Round {round}: {stopping: first|second|last} / {&cyc-a|cyc-b} / {!once-a|once-b} / {a|b|c}.
{cycle:
    - Block cycle one.
    - Block cycle two.
}
{once:
    - Block once only.
}
{stopping:
    - Block stop one.
    - Block stop two.
}
{round < 5: -> loop}
-> END
