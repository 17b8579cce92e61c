// String values: concatenation, comparison, containment, interpolation.
VAR s = "train"
VAR empty = ""
~ temp t = s + " car"
Joined: {t}. With numbers: {"car " + 7} {"f" + 2.5} {1 + "x"}.
With bools: {"b:" + true}.
Equal {s == "train"} {s != "train"} {s == "Train"}.
Contains {t ? "car"} {t ? "bus"} {t !? "bus"} {t ? ""} {empty ? ""}.
Empty is falsy: {empty: yes|no}. Non-empty is truthy: {s: yes|no}.
Built: {"a" + "b" + "c"}.
~ temp long = "{s}-{s}"
Interpolated literal: {long}.
-> END
