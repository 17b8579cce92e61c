// Runaway: glue keeps the line open while a knot diverts to itself, so the line never ends.
-> again
=== again ===
Once more <>
-> again
