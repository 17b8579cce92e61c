// Fixture story of the story driver's tests: one knot per case, reached with GoToKnot.
VAR PLAYER_NAME = "Wren"
VAR observed = 0
Top line.
-> DONE

=== Spoken ===
  Ottoline ::   Mind the gap.
-> DONE

=== TwoSeparators ===
A :: b :: c
-> DONE

=== Blank ===
{" "}
-> DONE

=== UnknownThenSpoken ===
>>>>NoSuchCommand(1) # on_command
Ottoline::Right after the command. # after
-> DONE

=== GoesOnThenSpoken ===
>>>>TestLog(hello) # on_testlog
Bram::Evening. # bram
-> DONE

=== NestedTags ===
>>>>ParseTags # t1
Next line. # t2
-> DONE

=== HoldZero ===
>>>>Hold(0)
After hold zero.
-> DONE

=== HoldTwo ===
>>>>Hold(2)
After hold two.
-> DONE

=== Choices ===
Pick one.
* [Left] Went left.
* [Right] Went right.
- -> DONE

=== Nothing ===
# lonely
-> DONE

=== Echo(x) ===
Got {x}.
-> DONE

=== NoKnot ===
No knot given.
-> DONE
