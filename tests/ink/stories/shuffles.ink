// Shuffles of each kind, drawn from the story seed.
VAR n = 0
-> loop
== loop ==
~ n++
{~one|two|three|four} {shuffle once: A|B|C} {shuffle stopping: x|y|z}
{shuffle:
    - Block shuffle alpha.
    - Block shuffle beta.
    - Block shuffle gamma.
}
{n < 8: -> loop}
-> END
