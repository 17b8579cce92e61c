// A story that stops for good after its first line (a hold far longer than the bot waits): the
// bot gets stuck there and takes a screenshot of the screen as it is.
VAR PLAYER_NAME = "Wren"
VAR Inventory = 0
Ottoline::The train stops in the snow. Nobody moves.
>>>>Hold(600)
Bram::Too late.
-> END
