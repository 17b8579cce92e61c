// Nightcar: a murder on the night train from Harrowgate to Vellmoor Junction. This file holds the
// opening and the knots the game itself calls; the acts live in the included files. Lines of the
// form "Speaker::text" are spoken, other lines are narration, and lines holding ">>>>" are
// commands for the game.
INCLUDE acts/act1_supper.ink
INCLUDE acts/act2_body.ink
INCLUDE acts/act3_investigation.ink
INCLUDE acts/act4_junction.ink
VAR PLAYER_NAME = "Pellam"
// The clues the player carries (item keys of the inventory) and the one last shown from it.
LIST Inventory = amberbutton, monocle, pocketwatch, velvetglove, keyring
VAR INVENTORY_SELECTED_ITEM = ""
// The train map opens from the HUD once the story says so.
VAR MAP_AVAILABLE = false
// The stage follows these: the interrogation letterbox and the poetry curtains.
VAR IN_INTERROGATION = false
VAR POETRY_CURTAINS_ACTIVE = false

// Where the night has got to: 0 the opening, 1 the walk to supper, 2 supper and the song,
// 3 the alarm and the body, 4 the investigation, 5 Vellmoor Junction, the accusation and the
// dawn. Room knots look at it first.
VAR chapter = 0
// Which run on the track After_Run hands back to: "" (the PocketRail on its own), "roof",
// "arcade", "junction"; and whether the last run was won.
VAR run_kind = ""
VAR last_run_won = false
// What the player chose and found; later lines and the ending read these.
VAR took_stub = false
VAR sat_with = ""
VAR helped_fenn = false
// How many of the five talks have begun.
VAR talks = 0
VAR saw_hand = false
VAR watched_door = false
VAR roof_first = false
VAR coat_lent = false
VAR button_matched = false
VAR glove_story = false
VAR wendt_alibi = false
VAR knows_water_stop = false
VAR found_crown = false
VAR pressed_wendt = false
VAR bram_confessed = false
VAR bram_promise = false
VAR clove_oil = false
VAR wet_key = false
VAR make_up_time = false
VAR wrong_accusations = 0
VAR docket_found = false
// How many items have been shown in the current talk (the offer to show more runs out).
VAR shown_items = 0

// The game opens on the title screen; its new-game button starts the story at Name_Entry.
>>>>MoveToScreen(TitleScreen)
-> DONE

// Each room's knot is named after the room: moving there continues the story at it. Tags on a
// line are stage directions for the characters standing in the room.
=== Opening ===
>>>>TestLog(opening)
>>>>PlayMusic(Library1)
>>>>ChangeEnvironment(sleeper_corridor)
-> DONE

=== sleeper_corridor ===
{ chapter > 0: -> Corridor_Later }
>>>>PlaySFX(Trainwhistle)
>>>>ScreenShake(0.8, 1.6)
The overnight train pulls out of Harrowgate a minute before midnight. Rain streaks the windows of the sleeper car.
Train::NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.
Ottoline::Ticket, please. Oh, you're the one in cabin nine. # stage:ottoline_right # animateinfrom:ottoline_right
Pellam::That's me. Is something the matter?
>>>>PlayStorySFX(Ticketpunch)
Ottoline::Nothing the matter with you, love. It's the cabin. It was booked twice tonight, and the other passenger never showed. # expression:worried
Bram::Evening, both. Cabin nine's bunk is turned down, same as every night. # stage:bram_left # face:bram_right # animateinfrom:bram_left
>>>>Hold(0.5)
>>>>StageShowImage(evidence1)
A brass luggage tag hangs from the handle of cabin nine. The name on it has been scratched away. # expression:bram_surprised
>>>>StageHideImage(closeup)
* [Ask who made the other booking.]
    Ottoline::A telegram from the capital. Paid in cash at the far end, no name given. # expression:default
* [Ask whether anyone else has been inside.]
    Ottoline::Only the porter, Bram, turning down the beds at ten. # expression:default
    Bram::And I locked it after. I always lock it after. # expression:worried
- Ottoline::I'd best finish my round. Ring if you need anything. # expression:happy
>>>>FadeOutHUD(0.3)
She moves off down the corridor, humming something out of tune. # exit:all
>>>>FadeToBlack(0.5)
>>>>ChangeEnvironment(cabin_nine)
-> DONE

=== cabin_nine ===
{ chapter > 0: -> Cabin_Later }
>>>>EstablishingShot(Cabin Nine)
>>>>PlaySFX(Lockopen)
Inside, cabin nine smells of wet wool and coal smoke. Someone has already sat on the bunk.
>>>>FadeInHUD(0.3)
>>>>PrepareTooManyChoices
What should you look at first?
* [The bunk]
    The blanket is still warm. Caught in its weave: an amber coat button.
    ~ Inventory += amberbutton
* [The window]
    Two fingertips have drawn a circle in the fog on the glass.
* [The rack]
    A hatbox with no hat in it.
* [The lamp]
    The lamp's wick has been trimmed very short, as if someone wanted the cabin dark.
- >>>>UnloadTooManyChoices
Pellam::Whoever was meant to be here... they were here.
>>>>PlayMusic(Diningcarlockdown, 0.5, 2)
>>>>SepiaFilter(true)
>>>>StageShowImage(comic, flashback1)
Ten o'clock. The porter turns down the bed in cabin nine.
>>>>StageShowImage(comic, flashback2)
Twenty to midnight. A gloved hand slides a telegram under the door.
>>>>StageShowImage(comic, flashback3)
Five to two. The corridor lamp goes out, and someone waits outside cabin nine.
>>>>StageShowImage(comic, flashback4)
Ten past two. The hatbox comes down from the rack. Empty.
>>>>StageHideImage(comic)
>>>>SepiaFilter(false)
* [Look under the bunk >>>>LuggageChoice]
    Under the bunk, a ticket stub for Vellmoor Junction, punched twice.
    ~ took_stub = true
* [Leave it for the morning.]
    You decide the puzzle can wait until daylight.
- Train::VELLMOOR JUNCTION IN FOUR HOURS. SLEEP WELL.
~ chapter = 1
~ MAP_AVAILABLE = true
Sleep will not come. The map of the train in your pocket shows every car: pick one to walk to.
>>>>StopMusic(2)
>>>>EndConversation()
-> DONE

// A new game begins here: the player names the character. The name-entry screen sets
// PLAYER_NAME and answers with the choice for a good name (first), an unsuitable one
// (second) or the name of someone aboard (third).
=== Name_Entry ===
>>>>ShowNameInputScreen
What name is written on your ticket?
+ [A good name]
    -> Name_Finalized
+ [An unsuitable name]
    >>>>HideNameInputScreen
    The ink blots and runs. That name will not stay on the ticket.
    -> Name_Entry
+ [Someone else's name]
    >>>>HideNameInputScreen
    That name is already on tonight's passenger list. Try your own.
    -> Name_Entry

=== Name_Finalized ===
>>>>HideNameInputScreen
Pellam::The name's {PLAYER_NAME}.
-> Opening

// Where a conversation started with no knot lands.
=== NoKnot ===
Nothing more to say here for now.
// The map comes back while the night is one of walking the train.
~ MAP_AVAILABLE = chapter == 1 || chapter == 4
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// Resumes the story after a run on the track; won is "True" or "False". The story's own runs
// go on to their scenes (run_kind); the PocketRail played on its own ends the conversation.
=== After_Run(won) ===
>>>>FadeInDialogAndHUD(0.3)
~ last_run_won = won == "True"
{ run_kind:
- "roof": -> Roof_Done
- "arcade": -> Arcade_Done
- "junction": -> Junction_Done
}
{ won == "True":
    Ottoline::You made it back aboard. Breathe.
- else:
    Ottoline::Missed it. Try again when you're ready.
}
>>>>EndConversation()
-> DONE

// The handheld game at the junction: a run on the track, then back to the story at After_Run.
=== Junction_Game ===
Ottoline::My nephew left his PocketRail in the guard's van. Fancy a go while we wait?
>>>>StartMinigame(2, After_Run)
-> DONE

// The chase along the roof: levels on the track in the scene, the train closing in.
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
{ chapter == 5: -> Wagon_Down }
>>>>EndConversation()
-> DONE
