// The autoplay bot through every clue screen in a row: the inventory tutorial, a pick, a marked
// choice, the line-up, the arcade, the library map, then the credits, whose end brings the
// title back (the end of the run). Any answer goes on: the bot picks at random.
VAR PLAYER_NAME = "Wren"
LIST Inventory = amberbutton, monocle, pocketwatch, velvetglove, keyring
VAR INVENTORY_SELECTED_ITEM = ""
VAR MAP_AVAILABLE = false
~ Inventory += (amberbutton, monocle)
Two clues in your pocket.
>>>>InventoryTutorial
Open your bag, then close it.
Good.
Show me one.
>>>>InventoryChoice
You showed the {INVENTORY_SELECTED_ITEM}.
* [Show another >>>>InventoryChoice] You showed the {INVENTORY_SELECTED_ITEM} too.
* [Keep them] You keep them.
- >>>>ShowWhoDunnitScreenChoices
Who was it?
* [Ottoline] Ottoline.
* [Bram] Bram.
* [Fenn] Fenn.
* [Vesna] Vesna.
* [Halloran] Halloran.
* [Wendt] Wendt.
- >>>>HideWhoDunnitScreenChoices
>>>>ShowArcadeScreenChoices
Which cabinet?
* [Pinball] Pinball.
* [Racer] The racer.
* [Star Raid] Star Raid.
- >>>>HideArcadeScreenChoices
>>>>ShowLibraryMapScreenChoices
Where in the library?
* [History] History.
* [Poetry] Poetry.
* [Atlases] The atlases.
* [Reading nook] The reading nook.
- >>>>HideLibraryMapScreenChoices
That is all.
>>>>MoveToScreen(Credits)
-> DONE
