// Function output joins the caller's line; padding and newlines at its edges are trimmed.
A{padded()}B
Say: {two_lines()} done.
Start {newline_first()} end.
Early {early(true)} and {early(false)}.
Value and text: {text_and_value()}.
{whitespace_only()}Only whitespace from the function.
Tag inside {tagged()} the function.
Nested {outer()} calls.
-> END
== function padded ==
 [x] 
== function two_lines ==
first
second
== function newline_first ==

middle
== function early(stop) ==
before
{stop:
    ~ return
}
after
== function text_and_value ==
printed
~ return 42
== function whitespace_only ==
{" "}

== function tagged ==
tagged # ftag
== function outer ==
<{inner()}>
== function inner ==
  in  
