// Inline and multi-line conditionals and switches.
VAR mood = 2
VAR name = "Ada"
VAR lit = true
Inline: {lit: The lamp is lit.|The lamp is dark.}
Only true branch: {mood > 1: restless}
Nested: {lit: {mood == 2: two|other}|off}
{
    - mood == 1: Mood one.
    - mood == 2: Mood two.
    - else: Mood unknown.
}
{mood:
    - 0: zero
    - 1: one
    - 2: two
    - else: many
}
{name:
    - "Bo": Hello Bo.
    - "Ada": Hello Ada.
}
{
    - lit and mood > 3: not this
    - not lit: nor this
}
{lit:
    Multi-line true block,
    second line of it.
- else:
    Never printed.
}
-> END
