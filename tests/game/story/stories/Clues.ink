// Fixture story of the clue tests: the inventory list, a flag for the variable listeners, item
// picks, the marked choices and the special choice screens. One knot per case.
VAR PLAYER_NAME = "Wren"
VAR lampLit = false
LIST Inventory = amberbutton, monocle, pocketwatch, velvetglove, keyring, mysterybox
VAR INVENTORY_SELECTED_ITEM = ""
VAR MAP_AVAILABLE = true
Top line.
-> DONE

=== LightLamp ===
~ lampLit = true
The lamp is lit.
-> DONE

=== DouseLamp ===
~ lampLit = false
The lamp is out.
-> DONE

=== GetButton ===
~ Inventory += amberbutton
You pocket the button.
-> DONE

=== GetThree ===
~ Inventory += (amberbutton, monocle, pocketwatch)
Three clues.
-> DONE

=== GetMystery ===
~ Inventory += mysterybox
A box nobody drew.
-> DONE

=== LoseButton ===
~ Inventory -= amberbutton
The button is gone.
-> DONE

=== ShowClue ===
Show me what you found.
>>>>InventoryChoice
{INVENTORY_SELECTED_ITEM == "monocle": Right, the monocle. -> DONE}
That proves nothing.
-> DONE

=== Tutorial ===
>>>>InventoryTutorial
Open your bag.
Tutorial over.
-> DONE

=== MarkedChoice ===
What now?
* [Show the conductor a clue >>>>InventoryChoice]
  {INVENTORY_SELECTED_ITEM == "pocketwatch": The watch stopped at 2:17. -> DONE}
  Not that.
* [Walk on] You walk on.
- -> DONE

=== LineUp ===
>>>>ShowWhoDunnitScreenChoices
Who was it?
* [Ottoline] Picked Ottoline.
* [Bram] Picked Bram.
* [Fenn] Picked Fenn.
* [Vesna] Picked Vesna.
* [Halloran] Picked Halloran.
* [Wendt] Picked Wendt.
- >>>>HideWhoDunnitScreenChoices
The line-up is done.
-> DONE

=== Arcade ===
>>>>ShowArcadeScreenChoices
Which cabinet?
* [Pinball] Played pinball.
* [Racer] Played the racer.
* [Star Raid] Played Star Raid.
- >>>>HideArcadeScreenChoices
Game over.
-> DONE

=== Library ===
>>>>ShowLibraryMapScreenChoices
Where in the library?
* [History] Went to History.
* [Poetry] Went to Poetry.
* [Atlases] Went to the atlases.
* [Reading nook] Went to the reading nook.
- >>>>HideLibraryMapScreenChoices
Back to the door.
-> DONE

=== Credits ===
>>>>MoveToScreen(Credits)
-> DONE
