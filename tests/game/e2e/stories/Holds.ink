// One holding command between two lines; the test sets `command` before each row.
VAR command = ""
-> DONE

== hold_row ==
Before the command.
>>>>{command}
After the command.
-> DONE
