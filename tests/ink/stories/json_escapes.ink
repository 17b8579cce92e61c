// Characters that JSON output must escape, in text, tags and values.
VAR s = "bell andone"
Controlchars here and line sep.
Backspace formfeed done. # taghere
{s}
-> END
== function echo(v) ==
~ return v + ""
