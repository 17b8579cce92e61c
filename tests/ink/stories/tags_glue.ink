// A tag on its own line between glued lines, and tags around diverts.
Line after glue <>
# glue_tag
continues here.
Middle text # mid
-> next
== next ==
# knot_tag
Next knot line. <>
-> joined
== joined ==
Joined after a divert. # after_divert
-> END
