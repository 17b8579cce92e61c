// Act two: ten to three. The alarm, the run over the roof to the bolted baggage car, the body of
// Edmund Sallow, and the gathering in the dark dining car where Ottoline asks the player to find
// out who did it before Vellmoor.

=== Night_Alarm ===
~ chapter = 3
>>>>StageShowImage(closeup, blackscreen, 0.2)
>>>>Hold(1)
>>>>PlayStorySFX(Chime)
The call bell. Then again, and again, as if someone is leaning on it.
>>>>PlaySFX(Brakes)
>>>>ScreenShake(1.8, 1.2)
>>>>StageShowImage(closeup, redfade, 0.1)
The train grinds to a stop in the middle of nowhere. Somewhere behind you, a man is shouting.
You wake with your heart going like a piston. Your watch says ten to three, four minutes slow.
>>>>StageHideImage(closeup)
>>>>ChangeEnvironment(sleeper_corridor)
-> DONE

// The corridor at ten to three.
=== Alarm_Corridor ===
>>>>EstablishingShot(Ten to Three)
>>>>PlayMusic(Lockdownchase, 0, 1)
Bram::Baggage car! Somebody's in the baggage car and he isn't moving! # stage:bram_center # expression:bram_surprised # animateinfrom:bram_right
Pellam::Slow down, Bram. Who is?
Bram::I don't know. I saw him through the glass. On the floor, between the trunks. # expression:worried
Bram::And the door's bolted from the inside. My key turns and nothing moves.
Ottoline::Nobody panic. Bram, run for Halloran. Tell him to keep her stopped. # stage:ottoline_left # animateinfrom:ottoline_left
Bram::The side door's bolted too, I tried it from the track. I nearly went under the wheels. # expression:worried
Ottoline::Nobody goes under any wheels on my train. {PLAYER_NAME}, you've young knees. # expression:default
Ottoline::There's another way in. The roof hatch. The walkway runs the length of the train. # expression:worried
Pellam::In this rain?
Ottoline::I'd go myself, but my knees would send a telegram of complaint. You're young. Go on.
Halloran::I'll climb up behind you. If you fall, I'll fall on top of you. Softer for one of us. # stage:halloran_farright # animateinfrom:halloran_right
Pellam::Which one?
Halloran::We'll find out. # expression:happy
* [Climb up to the roof.]
    Pellam::Hold the ladder. If I fall, tell my landlady she can keep the deposit.
    Ottoline::Hands on the rail, feet in the middle. Don't look at the fields. # expression:happy
* [Ask what's on the roof.]
    Ottoline::Wet slate, a walkway a foot wide, and the signal wires at Brindle. Duck for those.
    Pellam::That's very encouraging.
    Ottoline::It's meant to be accurate. Encouraging is the singer's job. # expression:happy
- >>>>FadeOutDialogAndHUD(0.3)
~ run_kind = "roof"
>>>>StartMinigame(5, After_Run)
-> DONE

// Back from the roof: first to the baggage car, or pulled back to wait for the door.
=== Roof_Done ===
~ run_kind = ""
~ roof_first = last_run_won
{ last_run_won:
    You drop through the roof hatch into the baggage car, soaked to the skin and first.
    The lamp is still swinging. The side door to the track is bolted shut, with rain on the floor inside it.
- else:
    You slip on the wet slate. A hand grabs your collar: Halloran, who climbed up after you.
    Halloran::Steady. I've got you. Bram's got the door open from the van side. Come down the proper way.
}
Rain drums on the roof above you. Below, in the lamplight, something is very wrong.
>>>>ChangeEnvironment(baggage_car)
-> DONE

// The baggage car and the body.
=== Body_Found ===
>>>>EstablishingShot(Baggage Car)
>>>>PlayStorySFX(Bodythud)
Trunks, mail sacks and four wooden crates painted GULLHAVEN PIER, ARCADE. And between them, a man.
He lies on his side in a checked suit, a bowler hat crushed under him. He is not asleep.
Fenn::Let me through. Let me through, I'm a doctor. Was one. # stage:fenn_center # animateinfrom:fenn_left
Fenn::Oh, the poor devil. A blow to the back of the head. Something heavy, and not a fall. # expression:worried
Pellam::How long ago?
Fenn::He's cool to the touch. An hour. More, perhaps. I'd be guessing without my instruments.
Fenn::And I'm not guessing about this: he never saw it coming. He was struck from behind.
Halloran::What's all this? I stopped her dead on the bank, Mrs Marsh. What's... oh. Oh, no. # stage:halloran_farright # expression:halloran_surprised # animatein
Halloran::I'll wire Vellmoor from the next box. Nobody gets off till then. # expression:angry
Ottoline::Lord. It's him. Edmund Sallow, in his checked suit. He wasn't on my list tonight. # stage:ottoline_left # expression:ottoline_surprised # animatein
{ roof_first:
    Pellam::The door was bolted from inside. Whoever did this went out the other way, or never left.
- else:
    Bram::I had to force the bolt from the van. It was shot home, proper. From this side. # stage:bram_right # expression:worried # animatein
}
Bram::I came back for the mail sacks at twenty to three. The lamp was swinging. And he was just... there. # stage:bram_right # expression:worried # animatein
Pellam::Did you touch him?
Bram::No! I banged on the glass and then I rang the bell and I didn't stop ringing it. # expression:bram_surprised
Ottoline::Nobody touch anything. {PLAYER_NAME}, you've got sharp eyes. Look, but don't move him.
-> Body_Search

= Body_Search
>>>>PrepareTooManyChoices
What do you look at?
* [His waistcoat]
    >>>>PlaySFX(Clockwork)
    >>>>StageShowImage(evidence4)
    A silver pocket watch on a chain. The glass is smashed. The hands stand at seventeen minutes past two.
    ~ Inventory += pocketwatch
    >>>>StageHideImage(closeup)
    Fenn::There's your time, then. Seventeen past two. The blow stopped it. # expression:default
    -> Body_Search
* [His hand]
    >>>>StageShowImage(evidence3)
    Beside his open hand: a gold-rimmed monocle, the lens cracked across.
    ~ Inventory += monocle
    >>>>StageHideImage(closeup)
    Fenn::That's... that's mine. That's my monocle. I lost it at supper, I swear to you. # expression:fenn_surprised
    Ottoline::Nobody's saying otherwise, Doctor. Not yet. # expression:worried
    -> Body_Search
* [Behind the trunks]
    >>>>StageShowImage(evidence5)
    Tucked behind a trunk, as if kicked there: one plum velvet evening glove.
    ~ Inventory += velvetglove
    >>>>StageHideImage(closeup)
    Pellam::Miss Calloway wore gloves like this tonight. On the stage.
    Ottoline::Half the ladies on this line wear velvet in winter. Still. Keep it. # expression:worried
    -> Body_Search
* [His coat pockets]
    >>>>StageShowImage(evidence6)
    A note on hotel paper: "Lounge car, two o'clock. Bring the letters. V."
    >>>>StageHideImage(closeup)
    His inside pocket is torn open. Whatever else he carried there is gone.
    Pellam::Someone took something from him. Something flat, that fits a pocket.
    -> Body_Search
* [The side door]
    >>>>StageShowImage(dooropen)
    The door to the track side. Bolted now, but the floor beneath it is wet, and the wet has a shape: a boot.
    >>>>StageHideImage(closeup)
    Pellam::Someone came in from outside, in the rain, and bolted the door behind them.
    -> Body_Search
+ {Inventory ? (pocketwatch, monocle, velvetglove)} [Step back]
    >>>>UnloadTooManyChoices
    -> Body_Done

= Body_Done
Ottoline::Right. His name's Edmund Sallow. He booked cabin nine by telegram, and he never came to claim it. # expression:default
Pellam::You knew him?
Ottoline::Everybody on this line knew him. He rode every Thursday and never paid for a cup of tea. # expression:angry
Bram::He did come. He came to me. # expression:bram_worried
Ottoline::Bram?
Bram::Not now, Mrs Marsh. Please. In front of everybody? # expression:worried
Vesna::What's happened? Bram was screaming the whole car awake... # stage:vesna_farleft # animateinfrom:vesna_left
Vesna::Oh. Oh, it's him. # expression:vesna_surprised
Pellam::You knew him, Miss Calloway.
Vesna::I knew his suit. Everybody knew his suit. Excuse me, I'm going to be sick somewhere elegant. # expression:worried
Ottoline::Everybody into the dining car. Now. Lamps or no lamps. # expression:angry
>>>>FadeToBlack(0.5)
>>>>ChangeEnvironment(lockdowndiningcar)
-> DONE

// The dark dining car: everyone gathered, and the player asked to look into it.
=== The_Gathering ===
>>>>EstablishingShot(Three in the Morning)
>>>>PlayMusic(Diningcarlockdown, 0, 2)
The lamps have failed. One red emergency lamp turns every face the red of the wine on the floor.
Ottoline::Here is how it is. A man is dead in my baggage car, and this train goes on to Vellmoor. # stage:ottoline_center # animatein
Ottoline::The police meet us there at ten past four. Until then, nobody gets off and nobody hides.
Halloran::I've wired ahead from the tower. A constable will be on the platform. # stage:halloran_farright # animateinfrom:halloran_right
Vesna::A constable. How thrilling. Will he bring his bicycle? # stage:vesna_right # expression:angry # animatein
Fenn::Miss Calloway, a man is dead. # stage:fenn_left # expression:worried # animatein
Vesna::I noticed, Doctor. I'm being brave. It looks like rudeness from the outside. # expression:worried
Wendt::The watch says seventeen past two. At seventeen past two, I was at cards in the lounge. # stage:wendt_farleft # animatein
Wendt::As were the doctor and Miss Calloway. I mention it only to save everybody time. # expression:happy
Ottoline::Thank you, Mr Wendt. Noted. # expression:default
Fenn::I must say something. That monocle by the body is mine. I lost it at supper. Everyone saw me lose it. # expression:worried
Vesna::We saw you lose it, Doctor. We didn't see who found it. # expression:default
Halloran::And I saw a coat like yours on the track side at the water stop, Doctor. Buttons and all. # expression:angry
Fenn::My coat? My coat was... my coat was not with me. # expression:fenn_surprised
Ottoline::Enough. Nobody's tried and nobody's hanged before breakfast. # expression:angry
Ottoline::Since we're at it. Where was everybody at two? Quickly, and no speeches.
Fenn::In the lounge. Cards. Losing, as usual. # expression:worried
Vesna::Cards. Winning, for once, until Cassius started counting. # expression:default
Halloran::On my footplate at Brindle, with my fireman and a tender full of water.
Bram::In the van. I... was in the van. # stage:bram_left # expression:worried # animatein
Ottoline::And I was walking my round of the sleepers. Which leaves a great many people at cards.
Wendt::Alibis are like clocks. The more of them agree, the more you can trust them. # expression:happy
Pellam::Or the more carefully someone set them.
Wendt::How suspicious you are. It suits you. # expression:default
Ottoline::{PLAYER_NAME}. You're the only one aboard who didn't know him. That makes you useful.
Pellam::Why me? You've a train full of people who knew him.
Ottoline::That's exactly why. Everyone who knew Sallow had a reason. You're the only reason-free soul aboard. # expression:default
Pellam::You want me to ask questions.
Ottoline::I want you to find out who did it before a constable with a bicycle makes a mess of it. # expression:happy
* [Agree.]
    Pellam::All right. But I'll need to talk to everyone. Alone.
    Ottoline::You'll have it. Nobody refuses the conductor on her own train.
* [Ask why she trusts you.]
    Pellam::How do you know I didn't do it?
    Ottoline::You were snoring at two. I heard you through the door on my round. Loudly. # expression:happy
    Pellam::That's not evidence.
    Ottoline::It's the best I've got, and it's more than the others have. # expression:default
- Bram::I'm sorry. I'm sorry, I keep shaking. I've never seen a dead man before. # stage:bram_left # expression:worried
Vesna::Sit down, Bram. Here. Put your head down. Breathe like you're singing. Slowly. # expression:default
Bram::I can't sing. # expression:worried
Vesna::Nobody can, darling. We just breathe loudly on purpose. # expression:happy
Ottoline::Take what you found. Keep it in that case of yours, and show it to people when it matters.
>>>>InventoryTutorial
Open your case from the button at the top of the screen, look over what you carry, then close it.
Ottoline::Good. Now go and see them, one by one. Vellmoor won't wait, and neither will I. # expression:default
Ottoline::Doctor, singer, watchmaker, porter, driver. Everyone who was awake at two, and one who says he wasn't. # expression:worried
Pellam::And you?
Ottoline::I'll be in my van, if you want me. I've a telegram to send and a kettle to boil, in that order. # expression:happy
~ chapter = 4
>>>>ParseTags # exit:all
Talk to the doctor, the singer, the watchmaker, the porter and the driver. Use the map to walk the train.
>>>>StopMusic(1)
~ MAP_AVAILABLE = true
>>>>FadeInHUD(0.3)
>>>>EndConversation()
-> DONE
