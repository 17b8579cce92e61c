// Act four: Vellmoor Junction. A wait for the constable (the PocketRail), the whiteboard in the
// conductor's van, the accusation in the dark dining car (it can go wrong, and the player may
// think again), the runaway coal wagon and the dawn. The ending depends on what was found.

=== Junction_Arrival ===
~ chapter = 5
~ MAP_AVAILABLE = false
~ IN_INTERROGATION = false
>>>>StopMusic(1)
{ make_up_time:
    >>>>ScreenShake(1, 1.5)
    Halloran keeps his promise. The train takes the bank down to Vellmoor like a sledge, and every cup aboard rattles.
- else:
    The train eases down the long bank to Vellmoor, gentle as a hand on a shoulder.
}
>>>>PlaySFX(Trainwhistle)
Train::VELLMOOR JUNCTION. VELLMOOR JUNCTION. ALL PASSENGERS REMAIN ON BOARD.
The platform at Vellmoor is empty but for a signal lamp and a cat. No constable.
>>>>PlaySFX(Couplingclank)
Halloran sets the brake. The engine sighs, and for the first time all night, the train is perfectly still.
>>>>ChangeEnvironment(conductor_car)
-> DONE

// The van at the junction: no constable yet, a game to pass the minutes, then the board.
=== Junction_Wait ===
>>>>EstablishingShot(Vellmoor Junction)
>>>>PlayMusic(Conductorcar1, 0, 1)
Ottoline::No constable. The road from Vellmoor town is under water. He's coming on foot, the porter says. # stage:ottoline_center # animatein
Ottoline::Half an hour, maybe. Sit down, {PLAYER_NAME}. You've walked this train end to end twice. # expression:worried
Ottoline::Everyone's in the dining car with Gus at the door. Nobody's going anywhere. # expression:default
Pellam::How is everyone?
Ottoline::The doctor's praying, the singer's swearing, the porter's crying and the watchmaker's winding his watch.
Ottoline::I know which of those I'd trust least, and it isn't the swearing. # expression:happy
Pellam::I'm nearly there. I need to set it all out, in order.
Ottoline::Then do it properly. I've a board in here for the rosters. But first, breathe. # expression:happy
Pellam::Where's the constable coming from?
Ottoline::Vellmoor town, two miles off, over the water meadows. In this weather it's more swimming than walking. # expression:worried
Ottoline::Here. You look like you could use a distraction for five minutes. # expression:default
Pellam::Is that a toy train?
Ottoline::It's a PocketRail. You run along the carriage roofs and jump the gaps. Very educational. # expression:happy
~ run_kind = "junction"
-> Junction_Game

=== Junction_Done ===
~ run_kind = ""
{ last_run_won:
    Ottoline::Look at that. Steady hands. You'll do. # stage:ottoline_center # expression:happy
    -> The_Board
- else:
    Ottoline::Missed it. My nephew loses at that one too, and he's nine. # stage:ottoline_center # expression:happy
}
* [Try again.]
    Pellam::Once more. I don't like losing to a nine-year-old's toy.
    ~ run_kind = "junction"
    >>>>StartMinigame(2, After_Run)
    -> DONE
* [Put it away.]
    Pellam::Let it win. I've a better puzzle.
    -> The_Board

// The whiteboard in the conductor's van: the night laid out, and the questions that matter.
=== The_Board ===
>>>>PlayMusic(Whiteboardheist, 0, 1)
>>>>PlaySFX(Whiteboardintro)
Ottoline wheels out the roster board, wipes it with her sleeve, and hands you the chalk.
Ottoline::Start at the beginning. The beginning is always where people lie least. # stage:ottoline_left # animatein
>>>>StageShowImage(whiteboard, drawing1)
Pellam::The train. Engine, van, lounge, dining car, sleeper, cabin nine, and the baggage car at the back.
Ottoline::And a dead man at the back of it. Go on. # expression:default
Pellam::Sallow booked cabin nine and never slept in it. He hid with the crates and paid Bram to say nothing.
Ottoline::So whoever came for him came to cabin nine first, and found it empty. Except for you. # expression:worried
Pellam::Except for a warm blanket, before I ever got there. Someone sat and waited, and left when we came.
Pellam::At Brindle they came along the track side, let themselves in with the baggage key and bolted both doors.
Pellam::Then out by the roof hatch, the way I came in, while the train stood still. Nobody on the roof at a water stop.
>>>>StageShowImage(whiteboard, drawing2)
Pellam::The night, by the clock. Supper at half twelve. The song at one. Brindle from a quarter to two till two.
-> Board_When

= Board_When
When did Edmund Sallow die?
* [At seventeen past two, when his watch stopped.]
    Ottoline::That's what the watch says. But who told you the watch was honest? # expression:worried
    -> Board_When_Why
* [While the train stood at Brindle, before two.]
    -> Board_When_Why

= Board_When_Why
{ glove_story:
    Pellam::Vesna found him dead before two. The train was still standing. She heard the engine breathing.
}
{ knows_water_stop:
    Pellam::Brindle: fifteen minutes of quiet, in the dark, with nobody moving but the driver's fireman.
}
{ not glove_story && not knows_water_stop:
    Ottoline::Think about the water stop. Fifteen minutes, engine quiet. That's when I'd do it, God forgive me. # expression:worried
}
Pellam::He died at Brindle. So the watch is lying.
Ottoline::Ashby Cutting. Eleven years back. I was guard on the other train that night. # expression:worried
Pellam::I didn't know.
Ottoline::Nobody asks a conductor where she's been. Two trains, one minute, a station clock running slow. # expression:default
Ottoline::They said it was the signalman. He believed the clock. Everybody believed the clock.
>>>>StageShowImage(whiteboard, drawing3)
>>>>PlaySFX(Clockwork)
-> Board_Watch

= Board_Watch
Why does the watch say seventeen past two?
* [The blow stopped it.]
    Ottoline::A blow stops a watch. A blow doesn't pull out the crown. Look at your own drawing. # expression:default
    -> Board_Watch_Why
* [Someone set the hands and broke the glass.]
    -> Board_Watch_Why

= Board_Watch_Why
{ found_crown:
    Pellam::The crown was pulled out. Somebody set the hands to two seventeen, then smashed the glass.
- else:
    Pellam::The crown's pulled out on the drawing. I should have seen it on the watch itself.
}
Pellam::Someone who can set a watch to the minute without thinking. And who wanted that minute remembered.
{ wendt_alibi:
    Pellam::At two seventeen exactly, Mr Wendt held up his watch at the card table and said: mark it.
}
>>>>StageShowImage(whiteboard, portraitwall1)
-> Board_Coat

= Board_Coat
Who walked along the track in the long coat with the amber buttons?
* [Dr Fenn. It was his coat.]
    Ottoline::His coat, yes. But a coat will walk with anyone who wears it. # expression:worried
    -> Board_Coat_Why
* [Whoever had borrowed it.]
    -> Board_Coat_Why

= Board_Coat_Why
{ coat_lent:
    Pellam::Fenn lent his coat on the platform at Harrowgate, and got it back at half past two. Damp.
- else:
    Ottoline::The doctor was in shirt sleeves at supper. He'd lent it to somebody. Ask yourself who. # expression:default
}
{ button_matched:
    Pellam::Its button was in cabin nine's blanket before midnight. The coat sat in there, waiting for Sallow.
}
{ clove_oil:
    Pellam::And the pillow smells of clove oil. A watchmaker's oil.
}
{ wet_key:
    Pellam::The baggage key came back to its hook wet. Whoever took it went out in the rain.
}
{ saw_hand:
    Pellam::And during the lurch, a hand with a watch chain picked up the doctor's monocle.
}
Pellam::One more thing. Sallow said he'd be rich at Vellmoor. He had something to sell, tonight.
Ottoline::And somebody stopped the sale. With a very heavy full stop. # expression:worried
Pellam::The paper from his pocket. Whoever has that paper is the one we want.
Ottoline::You've got it, then. Or you think you have. Only one way to find out. # expression:default
>>>>StageHideImage(whiteboard)
>>>>ParseTags # exit:ottoline
>>>>FadeToBlack(0.5)
>>>>ChangeEnvironment(lockdowndiningcar)
-> DONE

// The accusation, in front of everyone, on the line-up screen.
=== The_Accusation ===
>>>>EstablishingShot(The Accusation)
>>>>PlayMusic(Interrogationfinal, 0, 1)
~ IN_INTERROGATION = true
The red lamp again. They're all here: Fenn, Vesna, Wendt, Bram, Halloran, and Ottoline by the door.
Rain ticks on the windows. Out on the platform, a lamp is coming across the water meadows.
Fenn::If it's me, my dear, say it kindly. I've a weak heart and a strong dislike of scenes. # stage:fenn_left # expression:worried # animatein
Vesna::If it's me, say it loudly. I've always wanted a big finish. # stage:vesna_center # expression:happy # animatein
Bram::It's not me. I just want to say that first, before anybody says anything. # stage:bram_farright # expression:worried # animatein
Halloran::Get on with it. I've an engine going cold and a constable getting wet. # expression:angry
>>>>ParseTags # exit:fenn
>>>>ParseTags # exit:vesna
>>>>ParseTags # exit:bram
Ottoline::Go on, {PLAYER_NAME}. Say it to their faces. # stage:ottoline_farleft # animatein
Wendt::Yes, do. It's nearly half past four, and some of us have shops to open. # stage:wendt_right # animatein
-> Accuse

= Accuse
>>>>ShowWhoDunnitScreenChoices
Who killed Edmund Sallow?
+ [Ottoline Marsh]
    >>>>HideWhoDunnitScreenChoices
    Ottoline::Me? I asked you to find him. I'd be a poor sort of murderer to hire my own detective. # expression:ottoline_angry
    -> Wrong
+ [Bram Okafor]
    >>>>HideWhoDunnitScreenChoices
    Bram::I took his money. I never touched him. I'd never. # stage:bram_center # expression:bram_worried # animatein
    -> Wrong
+ [Dr Isidore Fenn]
    >>>>HideWhoDunnitScreenChoices
    Fenn::My coat, my monocle. Yes. And my whole life to say I've never struck a man. # stage:fenn_center # expression:fenn_angry # animatein
    -> Wrong
+ [Vesna Calloway]
    >>>>HideWhoDunnitScreenChoices
    Vesna::I found him. I ran. That's cowardice, darling, not murder. # stage:vesna_center # expression:vesna_angry # animatein
    -> Wrong
+ [Gus Halloran]
    >>>>HideWhoDunnitScreenChoices
    Halloran::I was on my footplate with my fireman the whole stop. Ask him. Ask the log. # stage:halloran_center # expression:halloran_angry # animatein
    -> Wrong
+ [Cassius Wendt]
    >>>>HideWhoDunnitScreenChoices
    -> Right

= Wrong
~ wrong_accusations = wrong_accusations + 1
>>>>PlaySFX(Question)
>>>>ScreenShake(0.6, 2)
Nobody moves. Mr Wendt smiles at his watch.
Ottoline::That won't hold, {PLAYER_NAME}. Not with what you put on the board. Think again. # expression:ottoline_worried
>>>>ParseTags # exit:all_right
+ [Think it through once more.]
    Pellam::The watch was set by someone who sets watches. The coat was worn by someone who borrowed it.
    Pellam::And at two seventeen, someone made very sure everyone looked at the time.
+ [Ask Ottoline for a moment.]
    Ottoline::Take two. No more. Look at who is smiling. # stage:ottoline_farleft # expression:default # animatein
- -> Accuse

= Right
~ docket_found = found_crown
>>>>PlaySFX(Exclamation)
>>>>PlayMusic(Interrogationfinal, 0, 0.5)
Pellam::Cassius Wendt. You killed him at Brindle, while the train stood still.
Wendt::Me. A watchmaker. Do I look like a man who strikes people in baggage cars? # expression:happy
Pellam::You look like a man who was never late for anything in his life. Tonight that's the trouble.
Wendt::At Brindle I was in my cabin. At two seventeen I was at cards. Ask anybody. # expression:wendt_angry
Pellam::I did. Let me tell you how it went.
>>>>SepiaFilter(true)
>>>>StageShowImage(comic, explanation3)
Ten to two. You put on the doctor's coat, take the baggage key from Bram's ring, and walk the track side in the rain.
>>>>StageShowImage(comic, explanation5)
You strike Sallow from behind. You take the paper from his coat. You leave the doctor's monocle by his hand.
>>>>StageShowImage(comic, explanation4)
You pull out the crown of his watch, turn the hands to two seventeen, and break the glass.
>>>>StageShowImage(comic, explanation7)
Then you come back to the lounge, and at two seventeen exactly you make sure we all look at the time.
>>>>StageHideImage(comic)
>>>>SepiaFilter(false)
Pellam::And that wasn't your first try. You sat in cabin nine before midnight, waiting for him.
Pellam::In a borrowed coat that lost a button in the blanket. Sallow never came. So you went to find him.
Fenn::Cassius. My coat. You wore my coat to do it. # stage:fenn_left # expression:fenn_angry # animatein
Wendt::Your coat was warm, Doctor. That is all I wanted from it. At first. # expression:default
Vesna::And my glove? Did you want that too? # stage:vesna_center # expression:vesna_angry # animatein
Wendt::Your glove was your own carelessness, Miss Calloway. I only wished you had been on time. # expression:angry
Vesna::Darling, I was early. That's what ruined you. # expression:angry
{ docket_found:
    Pellam::And the paper from his pocket. You'd keep it close. Somewhere only a watchmaker opens.
    >>>>PlaySFX(Clockwork)
    Halloran takes Wendt's own watch and thumbs the back open. A folded repair docket falls out.
    Pellam::Wendt and Sons, Ashby Cutting station clock. Serviced and found slow. Signed, and never sent.
    Wendt::Eleven years. Two trains. My father's clock, and my signature under it. He was going to sell it. # expression:wendt_worried
    Wendt::He came to my shop a month ago with a photograph of it. He named a price. Then a bigger one.
    Wendt::My father died thinking nobody knew. I meant to keep it that way. I am a very tidy man.
- else:
    Wendt::A clever story. Stories are cheap. Where's this paper you say I took? # expression:happy
    Pellam::Somewhere. You'll have hidden it well. You hide everything well, except the time.
    Wendt::Sallow was a leech. Whoever stopped him did the railway a kindness. That is an opinion, not a confession.
    Pellam::Then you won't mind the constable searching your bags. All of them. Every watch.
}
Bram::Mr Wendt. You laughed when I said I'd have my nap. You knew the key would be free. # stage:bram_farright # expression:bram_angry # animatein
Wendt::Everyone knew, boy. You tell the whole train your timetable. That is your failing, not mine. # expression:default
Ottoline::That's enough. Cassius Wendt, you'll sit down and wait for the constable. # expression:ottoline_angry
Wendt::Well. You'll forgive me if I don't wait for the constable. # expression:angry
>>>>PlaySFX(Doorslam)
>>>>ParseTags # exit:wendt_right
Halloran::He's out the side door! He's making for the coal siding! # stage:halloran_right # expression:halloran_surprised # animatein
>>>>PlaySFX(Steamhiss)
Halloran::He's knocked the brake off a loaded wagon. It's rolling down at the platform. At the constable! # expression:worried
Ottoline::The points! Throw the points at the end of the platform and it'll go into the sand drag! # expression:ottoline_surprised
>>>>FadeToWhite(0.3)
>>>>StageShowImage(comic, finalpush1)
>>>>FadeFromWhite(0.3)
Twenty tons of coal, rolling. The points lever is a hundred yards away, and you are already running.
>>>>StageHideImage(comic)
>>>>ParseTags # exit:allinstant
~ IN_INTERROGATION = false
>>>>PlayMusic(Finalboss)
-> Final_Push

// After the final push: the wagon is in the sand drag and Wendt is caught.
=== Wagon_Down ===
>>>>PlaySFX(Traincrash)
>>>>ScreenShake(2, 1)
>>>>StageShowImage(comic, finalpush2)
You threw the lever with both hands as it came. The points banged over just in time.
>>>>StageShowImage(comic, trainexteriorbusted)
The wagon took the catch points and went over on its side in the sand, coal everywhere, nobody under it.
>>>>StageHideImage(comic)
>>>>PlayMusic(Postexplosionresolution, 0, 1)
Halloran::Got him! He tripped on the sleepers. Sit down, watchmaker, and mind your hands. # stage:halloran_right # animatein
Wendt::You were four minutes slow all night, and still you got there first. I shall never understand it. # stage:wendt_center # expression:wendt_worried # animatein
Pellam::It isn't about the time, Mr Wendt. It's about what people do with it.
>>>>ParseTags # exit:wendt_right
Ottoline::{PLAYER_NAME}. Are you hurt? Say something rude, so I know you're all right. # stage:ottoline_left # expression:ottoline_worried # animatein
Halloran::The constable's here. Walked from town. He's sitting on Wendt like a hen on an egg. # expression:happy
Ottoline::Then we can all breathe. Bram's making tea, and he's crying into it. # expression:default
Pellam::Is the constable all right?
Halloran::Soaked and furious and alive. He says thank you, in a manner of speaking. # expression:happy
Pellam::I've coal in my teeth and I'm still four minutes slow.
Ottoline::That's my passenger. # expression:happy
Ottoline::Now come inside before you catch your death. We've had enough death for one timetable. # expression:default
>>>>ParseTags # exit:all
>>>>FadeToBlack(1)
>>>>ChangeEnvironment(prologue)
-> DONE

// Vellmoor Junction at dawn: the ending, built from what the player found.
=== prologue ===
>>>>PlayMusic(Nightcarmain, 0, 2)
{ chapter != 5: -> NoKnot }
>>>>EstablishingShot(Dawn at Vellmoor)
Dawn at Vellmoor. The rain has stopped. The platform boards steam in the first sun.
Passengers for the morning train drift onto the platform and stare at the coal wagon on its side.
{ docket_found:
    >>>>StageShowImage(ending1)
    The constable leads Cassius Wendt away with the docket in an envelope, and Wendt does not look at his watch once.
    >>>>StageHideImage(closeup)
    Ottoline::He told them everything. Ashby Cutting, Sallow, the coat. Every minute of it, in order. # stage:ottoline_center # animatein
- else:
    >>>>StageShowImage(ending2)
    The constable leads Cassius Wendt away. He goes quietly, and he is already counting the days to his trial.
    >>>>StageHideImage(closeup)
    Ottoline::He's saying nothing. The inspector will want that paper. It's somewhere on this train. # stage:ottoline_center # expression:worried # animatein
    Ottoline::We'll take her apart bolt by bolt at the depot. You gave them the man. The rest is carpentry. # expression:default
}
{ wrong_accusations > 0:
    Fenn::No hard feelings about earlier, my dear. Everybody guesses wrong once. I did it for forty years. # stage:fenn_left # expression:happy # animatein
- else:
    Fenn::You went straight to him. No guessing. I wish I'd had you on my ward. # stage:fenn_left # expression:happy # animatein
}
{ bram_promise:
    Bram::I told them about the five pounds myself. Mrs Marsh says I'll keep my job, if I stay awake. # stage:bram_right # expression:happy # animatein
- else:
    Bram::I told them everything, like you said. It's lighter, somehow. I'm sacked, mind. # stage:bram_right # expression:default # animatein
    Ottoline::You're not sacked. You're on the early turn for a year. That's worse. # expression:happy
}
{ glove_story:
    Vesna::I'll sing at the inquest, if they let me. I've got my letters back, thanks to you. # stage:vesna_farright # expression:happy # animatein
- else:
    Vesna::Nobody asked me anything in the end. I've never been so insulted. Or so relieved. # stage:vesna_farright # expression:default # animatein
}
{ make_up_time:
    Halloran::And next time, don't ask me to take the Vellmoor bank like a sledge. My fireman's still green. # expression:happy
}
{ took_stub:
    Ottoline::That ticket stub, by the way. Sallow's, punched twice. He came through the barrier and never came to me. # expression:default
}
Ottoline::The company will want a report. I'll write that you were a passenger who couldn't sleep. # expression:default
Pellam::That's the truest thing anyone's said all night.
Fenn::Will you ride with us again? I'll need someone to lose to at cards, now that Cassius is busy. # stage:fenn_left # expression:happy
Pellam::Only if somebody else deals.
Vesna::I'll deal. I cheat, but only for people I like. # expression:happy
Halloran::She'll run again tonight, same time. Come up on the footplate, if you like. # stage:halloran_farleft # animatein
Pellam::Maybe next time. I think I'd like one night on this train where I sleep.
Ottoline::You say that now. Everyone comes back to the night car, {PLAYER_NAME}. Everyone. # expression:happy
>>>>StageShowImage(endingfinal)
The train pulls out of Vellmoor into the sunrise. Somewhere aboard, a clock is right for the first time in eleven years.
>>>>StageHideImage(closeup)
>>>>PlaySFX(Titlecard)
>>>>StageShowImage(titlecard)
THE END
>>>>FadeOutDialogAndHUD(1)
>>>>StopMusic(3)
>>>>MoveToScreen(Credits)
-> DONE
