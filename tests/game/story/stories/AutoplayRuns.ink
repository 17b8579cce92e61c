// A story with runs on the track for the bot: an ordinary run opened by the controls check
// (level 5), tried again until it is won, then the final push with its kick and unload.
VAR PLAYER_NAME = "Wren"
LIST Inventory = amberbutton
VAR INVENTORY_SELECTED_ITEM = ""
VAR MAP_AVAILABLE = false
VAR IN_INTERROGATION = false
VAR POETRY_CURTAINS_ACTIVE = false
Ottoline::Fancy a go on the PocketRail?
-> Junction_Game
=== Junction_Game ===
>>>>StartMinigame(5, After_Run)
-> DONE
=== After_Run(won) ===
{ won == "True":
    Ottoline::You made it back aboard.
    -> Final_Push
- else:
    Ottoline::Missed it.
    + [Try again] -> Junction_Game
}
=== Final_Push ===
>>>>InitFinalPushMinigame(17)
>>>>SetTrainChaseStartEnd(0.25, 0.5)
Ottoline::It's gaining on us! Run!
>>>>StartFinalPushMinigame(17, After_Push)
-> DONE
=== After_Push(won) ===
>>>>KickflipTrain
Ottoline::It's off the rails!
>>>>UnloadFinalPushMinigame
Bram::Goodnight.
-> END
