// Work done after a newline during look-ahead is undone and redone once, never doubled.
VAR counter = 0
VAR log = ""
First line.
~ bump()
~ log = log + "a"
Second line, counter {counter}, log {log}.
~ bump()
{counter > 1: The counter passed one.}
~ bump()
* [Choose] Chosen, counter {counter}.
* [Other]
- Counter {counter}, log {log}.
~ bump()
-> END
== function bump ==
~ counter++
