// Act three: the investigation. The map is open; every room knot sends the player to what that
// car holds at this point of the night. Five talks are needed (the doctor, the singer, the
// watchmaker, the porter, the driver); the conductor's van and a second look at cabin nine are
// for the thorough. When the fifth talk ends, the train runs into Vellmoor Junction.

// After each talk: on to Vellmoor once all five are done, otherwise back to the map.
=== Next_Step ===
>>>>PlayStorySFX(Interrogationend)
~ IN_INTERROGATION = false
{ talks >= 5: -> Junction_Arrival }
{ talks == 1 && not First_Report: -> First_Report }
{ talks == 2 && not The_Tunnel: -> The_Tunnel }
{ talks == 3 && not Ransack: -> Ransack }
{ talks == 4 && not Last_Stretch: -> Last_Stretch }
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// --- the rooms ---

=== Corridor_Later ===
>>>>PlayMusic(Library1, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("sleeper_corridor")
- 2: -> Corridor_Bedtime
- 3: -> Alarm_Corridor
- 4: { Wendt_Talk: -> Corridor_Quiet | -> Wendt_Talk }
}
-> NoKnot

=== Corridor_Quiet ===
The corridor is quiet. Behind the door of cabin seven, Mr Wendt is winding something, click by click.
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

=== Cabin_Later ===
>>>>PlayMusic(Rainwindow, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("cabin_nine")
- 4: { Ransack && not Ransack.Ransack_Cabin: -> Ransack.Ransack_Cabin | -> Cabin_Search }
}
-> NoKnot

=== dining_car ===
>>>>PlayMusic(Diningcar1, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("dining_car")
- 4: { Fenn_Talk: -> NoKnot | -> Fenn_Talk }
}
-> NoKnot

=== lounge ===
>>>>PlayMusic(Lounge1, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("lounge")
- 2: -> Lounge_Song
- 4: { Vesna_Talk: -> Lounge_Shelf | -> Vesna_Talk }
}
-> NoKnot

=== baggage_car ===
>>>>PlayMusic(Lockdownchase, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("baggage_car")
- 3: -> Body_Found
- 4: { Bram_Talk: -> NoKnot | -> Bram_Talk }
}
-> NoKnot

=== engine_cab ===
>>>>PlayMusic(Conductorcar2, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("engine_cab")
- 4: { Halloran_Talk: -> NoKnot | -> Halloran_Talk }
}
-> NoKnot

=== conductor_car ===
>>>>PlayMusic(Conductorcar1, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 1: -> Night_Walk("conductor_car")
- 4: { Conductor_Van: -> NoKnot | -> Conductor_Van }
- 5: -> Junction_Wait
}
-> NoKnot

=== lockdowndiningcar ===
>>>>PlayMusic(Diningcarlockdown, 0, 1)
~ MAP_AVAILABLE = false
{ chapter:
- 3: -> The_Gathering
- 5: -> The_Accusation
}
-> NoKnot

// --- the doctor, in the dining car ---

=== Fenn_Talk ===
~ talks = talks + 1
>>>>EstablishingShot(Dr Isidore Fenn)
>>>>PlayMusic(Interrogationlounge, 0, 1)
>>>>PlayStorySFX(Interrogationstart)
~ IN_INTERROGATION = true
The lamps are back on in the dining car. Dr Fenn sits alone with a cold cup of tea.
Fenn::Ask. I've nothing to hide but my age and my card debts. # stage:fenn_center # animatein
Pellam::Your monocle was beside the body.
Fenn::I know. I saw. I lost it at supper when we braked, and I never saw it again until tonight. # expression:worried
{ saw_hand:
    Pellam::I saw a hand with a watch chain pick something up, under a table, during the lurch.
    Fenn::A watch chain. I wear one. So does Cassius. So does half the railway. # expression:default
    Fenn::But mine was round my neck, holding my head on. I wasn't on the floor picking up anything.
}
Pellam::Where were you at two o'clock?
~ shown_items = 0
Fenn::In the lounge, losing at cards. Before that, in my cabin, reading the same page nine times.
Fenn::I'm not a suspicious man. I've never needed to be. People tell doctors everything in the end.
Pellam::Did you know Edmund Sallow?
Fenn::He came to my surgery once, years ago, asking about a patient's debts. I showed him the door. # expression:angry
Fenn::He showed me a letter in return. An old mistake of mine, a wrong dose, nobody died. He wanted money.
Pellam::Did you pay?
Fenn::Every quarter, for six years. I'm not proud. I'm also not a murderer. One doesn't lead to the other. # expression:worried
-> Fenn_Show

= Fenn_Show
+ {shown_items < 3} [Show him something from your case >>>>InventoryChoice]
    ~ shown_items = shown_items + 1
    { INVENTORY_SELECTED_ITEM:
    - "amberbutton": -> Fenn_Button
    - "monocle":
        Fenn::Yes, yes. My monocle. You needn't wave it at me, I have a spare. # expression:angry
    - "pocketwatch":
        Fenn::Poor man's watch. It's a good one, too. Swiss case, English works. Cassius would know.
    - "velvetglove":
        Fenn::Miss Calloway's, I'd think. Don't look at me, I can't tell velvet from felt.
    - else:
        Fenn::I don't see what that has to do with me, my dear.
    }
    -> Fenn_Show
+ [Ask about his coat.]
    -> Fenn_Coat

= Fenn_Button
~ button_matched = true
Fenn::An amber button. One of mine. Off my greatcoat. Where on earth did you find it?
Pellam::In the blanket in cabin nine. Before midnight.
Fenn::Cabin nine? I've never set foot in cabin nine. But my coat has. That's the only answer. # expression:fenn_surprised
-> Fenn_Coat

= Fenn_Coat
{ Inventory ? amberbutton && not button_matched:
    Pellam::Your coat has amber buttons, Doctor. Like this one.
    -> Fenn_Button
}
~ coat_lent = true
Fenn::My coat. Yes. I lent it on the platform at Harrowgate. Let me show you how it was.
>>>>FadeToTempBG(backgrounds/bg_prologue, white)
Harrowgate, half past eleven. Rain coming sideways under the station roof.
Fenn::Mr Wendt had come without a coat, of all things. A man who plans everything to the second.
Fenn::He was shivering. I gave him mine, and he thanked me very nicely, and promised it back by two.
>>>>StageHideImage(tempbg)
>>>>FadeFromWhite(0.4)
Pellam::Did he bring it back by two?
Fenn::Half past two, to the lounge. Damp at the shoulders. I thought nothing of it. # expression:worried
Pellam::Where did he say he'd been?
Fenn::Out on the step for air, he said. I thought he meant the vestibule. It was a long time to want air. # expression:default
{ button_matched:
    Fenn::It came back with a button missing. I thought it fell off in the rain. # expression:default
}
Pellam::Does he often go without a coat?
Fenn::Never. He has a coat for every month and an umbrella for every coat. That's what struck me. # expression:worried
Fenn::You don't think Cassius... no. He's a fussy man, not a violent one.
Fenn::Cassius is careful. He's careful with everything. He'd never leave a button behind. # expression:worried
Pellam::Careful people leave very careful mistakes.
Pellam::I don't think anything yet, Doctor.
Fenn::Good. Thinking too early is how I lost my best patients. Go carefully. # expression:happy
>>>>ParseTags # exit:fenn_left
-> Next_Step

// --- the singer, in the lounge ---

=== Vesna_Talk ===
~ talks = talks + 1
>>>>EstablishingShot(Vesna Calloway)
>>>>PlayMusic(Interrogationlounge, 0, 1)
>>>>PlayStorySFX(Interrogationstart)
~ IN_INTERROGATION = true
Vesna sits on the edge of the little stage, smoking nothing, holding an unlit cigarette like a pencil.
Vesna::Go on, then. I've been waiting for you. I've even done my face. # stage:vesna_center # animatein
{ sat_with ? "+clapped":
    Vesna::You clapped. I'll tell you the truth as a thank you. Some of it. # expression:happy
- else:
    Vesna::You didn't clap, did you. I saw you watching the door. I'll remember that. # expression:angry
}
Pellam::You knew him. Sallow.
Vesna::Everybody on this line knew him. He bought people's worst days and sold them back at interest.
Vesna::He had letters of mine. Old ones. Enough to end a singing career, which is a very small thing to end.
Vesna::Don't look at me like that. I wanted them back. I didn't want him dead. Dead men don't give anything back.
Pellam::What was in them?
Vesna::Love, darling. The wrong kind, to the wrong man, written far too well. # expression:worried
Vesna::The man is married to a playhouse owner now. One letter and I'd never sing south of the river again.
Pellam::Show me what you know, and I'll show you what I found.
>>>>InventoryChoice
{ INVENTORY_SELECTED_ITEM == "velvetglove": -> Vesna_Glove }
Vesna::Is that meant to frighten me? You'll have to do better, darling. # expression:happy
* [Show her the glove.]
    Pellam::This, then. Behind a trunk in the baggage car. Next to him.
    -> Vesna_Glove
* [Ask about the note.]
    Pellam::"Lounge car, two o'clock. Bring the letters. V." That's you.
    Vesna::That's me. I wanted my letters back. I was going to pay him. With money, before you ask. # expression:worried
    Pellam::And the glove behind the trunk?
    -> Vesna_Glove

= Vesna_Glove
~ glove_story = true
Vesna::Damn. Yes. Mine. I wondered where I'd left it. # expression:vesna_worried
Vesna::He didn't come at two. I went early, at ten to. I'm always early for trouble.
Vesna::The train was standing at the water tower. I could hear the engine breathing. I found him.
Pellam::Before two o'clock.
Vesna::Before two. Already gone. I knelt, I touched his hand, and I ran. That's when the glove went.
Pellam::Did you see anyone else?
Vesna::A lamp, going away along the track side, small and shaded. I thought it was the driver. # expression:worried
Pellam::Why not tell anyone?
Vesna::A singer with a motive, kneeling by a dead blackmailer? I'd hang for the look of it. # expression:angry
Pellam::Then who was at cards with you at two seventeen?
~ wendt_alibi = true
Vesna::Fenn and Cassius. Cassius held up his watch and said seventeen past two, mark it, like a train guard.
Vesna::I thought it was one of his jokes. He doesn't make jokes. # expression:worried
Pellam::Did he go anywhere before the cards?
Vesna::He came in at two on the dot, wet through, in the doctor's coat. Said he'd been on the observation step. # expression:default
Vesna::There is no observation step on this train, darling. I've looked. It's where I'd sing if there were. # expression:happy
>>>>PlayStorySFX(Interrogationend)
~ IN_INTERROGATION = false
Vesna::If you find my letters before the constable does, I'd like them back unread. Or read kindly.
Vesna::He spent the evening by that bookcase, Sallow did. Look there, if you like shelves.
-> Lounge_Shelf

// The lounge's book cabinet, on the library screen: four shelves, one picked at a time.
=== Lounge_Shelf ===
>>>>PlayMusic(Lounge1, 0, 1)
>>>>ShowLibraryMapScreenChoices
The lounge bookcase. Four shelves, and a man who never read anything spent an evening at them.
+ [History]
    >>>>HideLibraryMapScreenChoices
    >>>>PlaySFX(Pageturn)
    A railway history, the spine cracked at one chapter: the collision at Ashby Cutting, eleven years ago.
    A slow station clock, it says. Two trains given the same minute. The clock was by Wendt and Sons.
    Pellam::Sallow was reading about the Wendts. Or he wanted someone to see him reading it.
+ [Poetry]
    >>>>HideLibraryMapScreenChoices
    ~ POETRY_CURTAINS_ACTIVE = true
    >>>>PlaySFX(Pageturn)
    A book of poems. Pressed inside, a letter in Vesna's hand. The curtains of the little stage fall shut around you.
    Vesna::Give me that. No. Read it. Out loud, if you must. It's the worst poem I ever wrote. # stage:vesna_right # animatein
    Pellam::"I love you like the last train loves the dark." It's not that bad.
    Vesna::It's dreadful. That's why he could sell it. # expression:happy
    ~ POETRY_CURTAINS_ACTIVE = false
    >>>>ParseTags # exit:vesna
+ [Atlases]
    >>>>HideLibraryMapScreenChoices
    ~ knows_water_stop = true
    >>>>PlaySFX(Pageturn)
    A railway atlas with the timetable tucked in: Brindle water tower, stand from 1:45 to 2:00.
    Pellam::Fifteen minutes standing still, in the dark, with the engine quiet. Long enough.
+ [Reading nook]
    >>>>HideLibraryMapScreenChoices
    >>>>StageShowImage(usedcups)
    The card table in the reading nook: three cups, a hand of cards, and a score pad.
    >>>>StageHideImage(closeup)
    The score pad has a time written at the top, in a small exact hand: 2:17.
- + [Look at another shelf.]
    -> Lounge_Shelf
+ [Leave the bookcase.]
    -> Next_Step

// --- the watchmaker, in the sleeper corridor ---

=== Wendt_Talk ===
~ talks = talks + 1
>>>>EstablishingShot(Cassius Wendt)
>>>>PlayMusic(Interrogationlounge, 0, 1)
>>>>PlayStorySFX(Interrogationstart)
~ IN_INTERROGATION = true
Mr Wendt stands at the corridor window with his loupe in his eye, looking at the night as if it needed oiling.
Wendt::Ah. The investigator. Vellmoor in under an hour, at this speed. I could tell you the minute. # stage:wendt_center # animatein
Pellam::You were at cards at seventeen past two.
Wendt::I was. Ask the doctor. Ask the singer. I made a point of the time. I always do.
Pellam::Why that minute?
Wendt::Every minute deserves to be noticed. Most people let them go by like sheep. # expression:happy
Pellam::Did you know Edmund Sallow?
Wendt::Everybody who has ever made a mistake knows a man like Sallow. I make very few mistakes. # expression:default
Pellam::And your father?
Wendt::My father made clocks for this line for thirty years. He is dead. Leave him out of your notebook. # expression:angry
Pellam::The company stopped buying his clocks, I heard.
Wendt::After an accident. Then the company found a cheaper man. They always do. # expression:angry
Pellam::An accident at Ashby Cutting.
Wendt::You have been reading. Reading is a fine way to be wrong with confidence. # expression:default
Pellam::Would you look at something for me? You know watches.
>>>>InventoryChoice
{ INVENTORY_SELECTED_ITEM:
- "pocketwatch": -> Wendt_Watch
- "monocle":
    Wendt::The doctor's. Cracked. How careless of somebody. # expression:default
- "amberbutton":
    Wendt::A button. I mend watches, not coats. # expression:angry
- else:
    Wendt::I'm afraid that's outside my trade.
}
Pellam::You're very calm, Mr Wendt.
Wendt::A man is dead. Panic will not make him less dead. It will only make us all late. # expression:default
Pellam::No. This one. His watch.
-> Wendt_Watch

= Wendt_Watch
>>>>PlaySFX(Clockwork)
>>>>StageShowImage(evidence4)
Wendt::A decent watch, badly treated. The glass broke in the fall, and the blow stopped the balance. Two seventeen.
* [Look closely at the crown.]
    ~ found_crown = true
    You look where he is not looking. The winding crown is pulled out, the way you pull it to set the hands.
    Pellam::The crown's pulled out. A fall doesn't do that. Someone set these hands.
    Wendt::A jolt can do strange things to a movement. I've seen watches do stranger. # expression:wendt_angry
* [Take his word for it.]
    Pellam::Two seventeen, then.
    Wendt::Two seventeen. You see? Everything in order. # expression:happy
- >>>>StageHideImage(closeup)
{ found_crown: -> Wendt_Press }
Wendt::Is there anything else? My watch says you have eleven minutes fewer than before. # expression:default
-> Wendt_End

= Wendt_Press
* [Press him now.]
    ~ pressed_wendt = true
    Pellam::You set your own watch by the second, Mr Wendt. Would you like to set this one?
    Wendt::I would like you to leave me alone with my grief for the railway's timetable. Good night. # expression:angry
* [Let him think you believe him.]
    Pellam::Thank you. That's very helpful.
    Wendt::I'm always glad to help the amateur. # expression:happy
- -> Wendt_End

= Wendt_End
Wendt::I shall be in cabin seven, regulating my own watch, since nobody else on this train will. # expression:default
Wendt::Good night, investigator. Mind your time. It runs out faster than you think. # expression:default
>>>>ParseTags # exit:wendt_right
-> Next_Step

// --- the porter, in the baggage car ---

=== Bram_Talk ===
~ talks = talks + 1
>>>>EstablishingShot(Bram Okafor)
>>>>PlayMusic(Interrogationlounge, 0, 1)
>>>>PlayStorySFX(Interrogationstart)
~ IN_INTERROGATION = true
Bram has covered the body with a mail sack and is sitting on a crate, staring at it.
Bram::I knew you'd come. I'd come, if I was you. # stage:bram_center # animatein
~ shown_items = 0
Pellam::You said he came to you.
Bram::Five pounds. He gave me five pounds to ride back here with the crates and tell nobody. # expression:worried
Bram::I thought he was a salesman. He had a case of papers and he kept patting his coat, here.
Bram::He was scared of somebody. Said cabin nine was a decoy. A trap for whoever came looking.
Pellam::Scared of whom?
Bram::He never said. He kept asking the time, and laughing when I told him. Like it was a joke on somebody.
Bram::He said, at Vellmoor I'll be a rich man, Bram, and you'll get another fiver. # expression:worried
-> Bram_Show

= Bram_Show
+ {shown_items < 3} [Show him something from your case >>>>InventoryChoice]
    ~ shown_items = shown_items + 1
    { INVENTORY_SELECTED_ITEM:
    - "keyring": -> Bram_Keys
    - "pocketwatch":
        Bram::He kept checking that watch. All night. Like it owed him money.
    - "velvetglove":
        Bram::That's not mine, is it? I only wear the company's gloves. White cotton.
    - else:
        Bram::I don't know anything about that. Honest.
    }
    -> Bram_Show
+ [Ask about the keys.]
    -> Bram_Keys

= Bram_Keys
~ bram_confessed = true
{ Inventory ? keyring:
    Pellam::Your keyring. The hook for the baggage car key is empty.
- else:
    Pellam::Who else has a key to this car?
}
Bram::I dozed in the van around half one. When I woke, the baggage key was back on its hook. Wet. # expression:bram_worried
Pellam::Back on its hook. So someone took it off first.
Bram::I never took it. Somebody did, and put it back, and I'll lose my job for sleeping. # expression:worried
Pellam::Who knew you'd be asleep?
Bram::Everyone who was at cards. I said at supper I'd have my nap at half one, same as always. Mr Wendt laughed. # expression:worried
* [Promise to keep it quiet.]
    ~ bram_promise = true
    Pellam::Nobody needs to hear about the five pounds from me. Only the truth about the key.
    Bram::Thank you. Honest, thank you. I'll tell the rest myself, when it's right. # expression:happy
* [Tell him it must come out.]
    Pellam::It has to come out, Bram. All of it. Better from you than from the constable.
    Bram::I know. I know it does. I just wanted a bit longer with it quiet. # expression:worried
- -> Bram_Arcade

= Bram_Arcade
~ IN_INTERROGATION = false
Bram::Those crates. Arcade cabinets for Gullhaven pier. They're wired to the car's battery for testing.
Bram::I can't sit here with him. Play one with me? Just for a minute. Something with lights.
>>>>ShowArcadeScreenChoices
Which cabinet?
* [Pinball]
    ~ run_kind = "arcade"
    >>>>HideArcadeScreenChoices
    >>>>StartMinigame(3, After_Run)
    -> DONE
* [Racer]
    ~ run_kind = "arcade"
    >>>>HideArcadeScreenChoices
    >>>>StartMinigame(2, After_Run)
    -> DONE
* [Star Raid]
    ~ run_kind = "arcade"
    >>>>HideArcadeScreenChoices
    >>>>StartMinigame(4, After_Run)
    -> DONE
* [Arrow]
    ~ run_kind = "arcade"
    >>>>HideArcadeScreenChoices
    >>>>StartMinigame(1, After_Run)
    -> DONE

=== Arcade_Done ===
~ run_kind = ""
{ last_run_won:
    >>>>PlaySFX(Exclamation)
    The cabinet rings and flashes, and for a second Bram laughs like a boy.
    Bram::High score. Write your name on it. Go on. {PLAYER_NAME}. There. # stage:bram_center # expression:happy
- else:
    The cabinet sighs and goes dark. You lost on purpose, or near enough. Bram doesn't mind.
    Bram::Nobody wins those. That's how the pier pays for its lights. # stage:bram_center # expression:default
}
Bram::He wasn't a nice man. But he tipped. You'd be surprised how few nice men tip. # expression:worried
Bram::Thanks. I can sit with him now. Go on, find whoever did it. # expression:default
>>>>ParseTags # exit:bram
-> Next_Step

// --- the driver, in the engine cab ---

=== Halloran_Talk ===
~ talks = talks + 1
>>>>EstablishingShot(Gus Halloran)
>>>>PlayMusic(Conductorcar2, 0, 1)
>>>>PlaySFX(Steamhiss)
~ IN_INTERROGATION = true
The engine cab roars with heat. Halloran's fireman shovels without looking up.
Halloran::Mind the plate, it's hot. You've come about the water stop, I'd guess. # stage:halloran_center # animatein
Pellam::Brindle. When did you stand there?
Halloran::From a quarter to two till two, by the log. Fifteen minutes, not a second over. # expression:default
Halloran::My fireman was up on the tender with the hose. I was down on the track side with the lamp, checking her wheels.
Halloran::Thirty years I've driven nights. Water at Brindle, coal at Vellmoor, and never a body till now. # expression:worried
Pellam::Did you hear anything from the back?
Halloran::At a water stop you hear nothing but water. Tons of it. You could fire a cannon in the guard's van.
>>>>StageShowImage(trainexterior)
Halloran::And I'll tell you this. At ten to two, somebody walked along the track side. Back toward the baggage car.
>>>>StageHideImage(closeup)
Pellam::Did you see who?
Halloran::A long coat, buttons catching my lamp, like boiled sweets. The doctor's coat. I'd know it anywhere. # expression:worried
Halloran::He had a lamp of his own, a little one. Shaded. Like a man reading small print in the dark.
Pellam::Small print. Or a watch face.
~ knows_water_stop = true
{ coat_lent:
    Pellam::The doctor's coat. But was it the doctor inside it?
    Halloran::Now you say that. He walked quick. Stiff. The doctor walks like a heron with a bad knee. # expression:surprised
}
* [Ask him to make up time.]
    ~ make_up_time = true
    Pellam::Can you get us to Vellmoor sooner?
    Halloran::Sooner and shakier. Hold on to something, and tell the doctor to mind his tea. # expression:happy
* [Ask him to keep her gentle.]
    Pellam::Keep her gentle. I need the time more than the constable does.
    Halloran::Gentle it is. She likes gentle. She's older than me. # expression:happy
Halloran::And you tell whoever did it, from me: nobody kills anybody on my train. Nobody. # expression:angry
Pellam::I'll tell them.
Halloran::Tell them twice. Some people don't listen the first time. # expression:default
- >>>>PlaySFX(Steamhiss)
>>>>ParseTags # exit:halloran
-> Next_Step

// After the first talk: Ottoline comes to hear how it is going.
=== First_Report ===
>>>>PlaySFX(Footsteps)
Ottoline::Well? One down. Tell me something that makes me feel better. # stage:ottoline_left # animateinfrom:ottoline_left
Pellam::Everyone on this train had a reason to hate Sallow. That's the only thing they agree on.
Ottoline::He was like that. He'd sit in my van and tell me what everybody's secrets cost. # expression:worried
Pellam::Did he have one of yours?
Ottoline::Mine's not worth anything. I married a railwayman and outlived him. That's all the scandal I've got. # expression:happy
{ Inventory ? amberbutton:
    Ottoline::And that button of yours. Hold on to it. Somebody is going to miss it.
- else:
    Ottoline::Did you look properly in cabin nine, first thing? Someone sat on that bunk. # expression:default
}
Pellam::Does the name Ashby Cutting mean anything to you?
Ottoline::It does. Ask me later, love. Not in a corridor. # expression:worried
Ottoline::Carry on. I'll keep the kettle on and the doors shut. # expression:default
>>>>ParseTags # exit:ottoline_left
Four more to talk to. The train creaks on through the dark.
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// After the second talk: the tunnel under Garrow Hill, and a hand in the dark.
=== The_Tunnel ===
>>>>PlaySFX(Trainwhistle)
The whistle shrieks. The train plunges into the tunnel under Garrow Hill, and every lamp aboard goes out at once.
>>>>StageShowImage(closeup, blackscreen, 0.1)
>>>>Hold(1)
Something pulls at the case under your arm. A hand, cold and quick.
>>>>ScreenShake(1.2, 2)
>>>>PlayStorySFX(Slap)
You hold on. You kick. Somebody says something very rude in a very quiet voice.
>>>>StageHideImage(closeup)
>>>>FadeFromBlack(0.5, nodialog)
The lamps stutter back. There's nobody there. Just a smell, sharp and sweet, fading down the corridor.
Bram::Was that you shouting? Are you all right? You look like you've seen a ghost. # stage:bram_center # expression:bram_surprised # animatein
Pellam::A ghost with cold hands, Bram. It wanted my case.
Bram::Nobody steals on my train. Well. Not tonight. Not twice. # expression:angry
Pellam::Then it wanted something in it. Something I found.
Bram::I'll walk behind you the rest of the night, then. Quiet, like. You won't even know I'm there. # expression:happy
Pellam::Did you see anyone come past you, just now?
Bram::Only a chill. And the chill smelled of the dentist. # expression:worried
Pellam::Bram, you're the loudest man on this train.
Bram::I'll work on it. # expression:default
>>>>ParseTags # exit:bram
Three more to talk to. Somewhere ahead, Vellmoor is getting closer.
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// After the third talk: someone turns cabin nine over while the player is busy elsewhere.
=== Ransack ===
>>>>PlaySFX(Doorslam)
Ottoline::{PLAYER_NAME}! Your cabin. Somebody's been through it like a storm. # stage:ottoline_center # expression:ottoline_surprised # animateinfrom:ottoline_left
Pellam::Whoever it was, they couldn't get the case, so they went looking for anything else I had.
>>>>FadeToBlack(0.4)
>>>>ChangeEnvironment(cabin_nine)
-> DONE

= Ransack_Cabin
>>>>PlayMusic(Lockdownchase, 0, 0.5)
Cabin nine is upside down. The mattress is slit, the hatbox crushed flat, your bag emptied on the floor.
Ottoline::I was at the far end of the sleeper. I heard the door, and by the time I got here, nobody. # stage:ottoline_left # animatein
Bram::It wasn't me. I was in the van with Mrs Marsh's kettle, I swear it. # stage:bram_right # expression:worried # animatein
Pellam::They wanted something I've got. Something from this cabin.
Ottoline::Then it's in that case of yours. Keep it shut and keep it close. # expression:worried
~ clove_oil = true
The air smells of something sharp and sweet. Clove oil, the stuff that watchmakers put on the finest parts.
Pellam::The lock's been opened with something very fine. Not a key. A small screwdriver, perhaps.
Bram::Who carries a screwdriver that small? # expression:surprised
Pellam::Someone who mends very small things.
Bram::Shall I fetch the doctor? He's good with shocks. # expression:worried
Pellam::I'm not shocked, Bram. I'm getting warm.
Ottoline::Don't say it here. Walls are thin and the train is long. Go on, finish your rounds. # expression:default
>>>>ParseTags # exit:all
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// After the fourth talk: the long bank down to Vellmoor, and Ottoline counting minutes.
=== Last_Stretch ===
>>>>PlayStorySFX(Chime)
Train::VELLMOOR JUNCTION IN TWENTY MINUTES. PASSENGERS ARE ASKED TO REMAIN IN THE DINING CAR.
Ottoline::That's Gus being official. He only calls me a passenger when he's frightened. # stage:ottoline_right # animatein
Pellam::One more to see. And then I think I'll know.
Ottoline::You think, or you know? There's a difference, and a constable will find it. # expression:worried
Pellam::I'll know.
Ottoline::Good. Fenn's been asking for you, by the way. He wants to say sorry about his monocle. # expression:happy
Pellam::Tell him the monocle's forgiven. It was framed.
Ottoline::Framed. You sound like a detective in a paperback. # expression:happy
Pellam::I've been reading on trains all my life. It had to come out somewhere.
>>>>ParseTags # exit:ottoline
One more. You can feel the train slowing for the long bank down to Vellmoor.
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// --- the conductor's van (not needed, but it pays) ---

=== Conductor_Van ===
>>>>EstablishingShot(Conductor's Van)
>>>>PlayMusic(Conductorcar1, 0, 1)
>>>>PlayStorySFX(Typewriter)
Ottoline's van: a desk, a telegraph key, and a board of brass hooks with a key on every one.
Ottoline::My own little kingdom. What do you need? # stage:ottoline_center # animatein
>>>>StageShowImage(crumpledticket)
Ottoline::Here's the telegram that booked cabin nine. Paid in cash at the capital. Look at the name. # expression:default
>>>>StageHideImage(closeup)
Pellam::E. Sallow. So he booked the cabin, and then hid from it.
Ottoline::A man who books a cabin and won't sleep in it is expecting a visitor. # expression:worried
{ took_stub:
    Pellam::I found a ticket stub under the bunk. Punched twice.
    Ottoline::Twice? I punch once. The second hole's from the platform barrier. Somebody came through at Harrowgate on it. # expression:surprised
}
Ottoline::Take Bram's keyring, while you're here. He left it on my desk, the daft lad. # expression:happy
~ Inventory += keyring
>>>>StageShowImage(keyring)
>>>>PlaySFX(Lockopen)
The brass keyring. One hook on the ring is bent open, as if a key was pulled off in a hurry.
>>>>StageHideImage(closeup)
>>>>StageShowImage(trainkey)
~ wet_key = true
Ottoline::And the baggage key itself was wet on its hook at two. I noticed, and I didn't think. # expression:worried
>>>>StageHideImage(closeup)
>>>>ParseTags # exit:ottoline
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE

// --- cabin nine again ---

=== Cabin_Search ===
Cabin nine, with the lamp turned up this time.
{ Inventory ? amberbutton:
    The blanket, the window, the rack. You know them already. Then, in the pillow, a smell.
- else:
    You shake out the blanket. Something small falls and rolls: an amber coat button.
    >>>>StageShowImage(evidence2)
    ~ Inventory += amberbutton
    >>>>StageHideImage(closeup)
    And in the pillow, a smell.
}
{ clove_oil:
    Clove oil again, in the pillow this time. It was here before the cabin was turned over.
- else:
    Clove oil. Sharp and sweet. The stuff watchmakers use on the finest parts of a movement.
}
~ clove_oil = true
Pellam::Someone sat here before I came. Someone who smells of a watchmaker's bench.
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE
