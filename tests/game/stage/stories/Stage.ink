// Fixture story of the stage's tests: one knot per case, reached with GoToKnot or a room change.
VAR PLAYER_NAME = "Wren"
VAR IN_INTERROGATION = false
VAR POETRY_CURTAINS_ACTIVE = false
Top line.
-> DONE

=== testroom ===
Arrived in the test room.
-> DONE

=== otherroom ===
Arrived in the other room.
-> DONE

=== Twice ===
>>>>ParseTags # enter:bram
Bram::Off I go. # exit:bram_right
-> DONE

=== MissingRoom ===
>>>>ChangeEnvironment(nowhere)
After the missing room.
-> DONE

=== Picture ===
>>>>StageShowImage(evidence1)
After the picture.
-> DONE

=== PictureSwap ===
>>>>StageShowImage(evidence1)
>>>>StageHideImage(closeup)
>>>>StageShowImage(evidence1)
After the second picture.
-> DONE

=== MissingPictures ===
>>>>StageShowImage(nosuchpicture)
After the missing close-up.
>>>>StageShowImage(comic, nosuchpanel)
After the missing panel.
-> DONE

=== Interrogation ===
~ IN_INTERROGATION = true
Questions, then.
-> DONE
