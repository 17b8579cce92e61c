// Act one: the first hour after Harrowgate. The player walks to the dining car for the late
// supper, meets the passengers, lives through the lurch at Coldharbour bend, hears Vesna sing in
// the lounge and goes to bed. Nobody is dead yet.

// Any car picked on the map before supper: the porter sends the player on to the dining car.
=== Night_Walk(from) ===
~ MAP_AVAILABLE = false
{ from == "dining_car": -> Supper }
>>>>PlaySFX(Footsteps)
Bram::Can't settle? Supper's still on in the dining car. Chef kept the soup warm for the late ones. # stage:bram_center # animatein
Bram::Cabin nine, isn't it? I turned your bunk down myself. Ten o'clock, same as always.
Pellam::Somebody had been sitting on it before I came.
Bram::Not me. I don't sit on the passengers' beds. Mrs Marsh would have my ears. # expression:worried
Bram::There was a gentleman asking after cabin nine at Harrowgate. Checked suit, bowler. He never got on.
Pellam::You're sure?
Bram::Sure as anyone can be, in that rain. Come on. Soup. # expression:happy
Bram::This way. Mind the gap between the cars, it bites. # expression:happy
>>>>FadeToBlack(0.4)
>>>>ChangeEnvironment(dining_car)
-> DONE

=== Supper ===
~ chapter = 2
~ MAP_AVAILABLE = false
>>>>EstablishingShot(Dining Car)
>>>>PlayMusic(Diningcar1, 0, 1.5)
>>>>FadeInDialogAndHUD(0.3)
Shaded lamps, white cloths, and the smell of onion soup. Three passengers are still at their tables.
Fenn::Come in, come in, and shut that door. I'm Fenn. Doctor, once. Retired now, and cold. # stage:fenn_left # animateinfrom:fenn_left
Fenn::I'd offer you my coat, but my coat is off on adventures of its own tonight. # expression:happy
Vesna::He lent it to a stranger on the platform. The doctor can't see a wet man without treating him. # stage:vesna_right # animateinfrom:vesna_right
Vesna::Vesna Calloway. I sing in the lounge car at one. You'll come, or I'll take it personally.
Ottoline::Evening, all. Tickets, if I haven't had them. Oh, it's you. Sit and eat, love. # stage:ottoline_farright # animateinfrom:ottoline_right
Vesna::Ottoline, was that Edmund Sallow on the platform? The checked suit. He looked at me like a bill. # expression:worried
Ottoline::Not on my list tonight, and I'd remember. I have opinions about checks. # expression:happy
Wendt::Cassius Wendt. Watches and clocks, repaired and regulated. # stage:wendt_center # animatein
Wendt::Forgive me. What time do you make it?
Pellam::Ten past twelve, near enough.
Wendt::Eleven minutes past, exactly. Your watch is four minutes slow. I can set it, if you like. # expression:happy
Pellam::I'll live with the four minutes.
Wendt::Most people do. That is how trains collide. # expression:default
Wendt::Brindle water tower at one forty-five. Vellmoor at ten past four. If the driver can read a clock. # expression:default
Ottoline::Gus Halloran reads clocks fine, Mr Wendt. He just doesn't always agree with them. # expression:ottoline_angry
>>>>ParseTags # exit:ottoline_right
Fenn::I saw a checked suit on the platform too. Hurrying toward the back of the train. # expression:default
Vesna::Then he's in with the luggage. Best place for him. # expression:angry
Pellam::You sound as if you know him.
Vesna::Everyone on this line knows him, darling. Nobody admits it. # expression:default
Fenn::Cassius, please. Not at supper. # expression:worried
Bram::Soup for our new guest, and the good bread. # move:bram to:farleft
Fenn::So. You're the one in cabin nine. The booking that went wrong. # expression:default
Pellam::Word travels fast on a train.
Vesna::There's nothing else to do. Ten cars, and every one of them with ears.
Wendt::Seven cars. The night train runs seven, and the engine. You are thinking of the day train. # expression:default
Vesna::I'm always thinking of the day train, darling. It has better lighting. # expression:happy
* [Sit with the doctor.]
    ~ sat_with = "fenn"
    You take the seat beside Dr Fenn. He pours you water before you ask.
    Fenn::Forty years of night calls. I never could sleep on a train, and now I needn't try.
    Fenn::I keep telling myself the job is over. My hands haven't heard. # expression:worried
    Pellam::You still carry a doctor's bag.
    Fenn::Habit. Bandages, a spare monocle, peppermints. The essentials. # expression:happy
* [Sit with the singer.]
    ~ sat_with = "vesna"
    You sit across from Miss Calloway. She steals your bread roll without asking.
    Vesna::I sing the last set on the night train. The audience is tired, and kind. # expression:happy
    Vesna::Mostly kind. One man in a checked suit sat in the front row three nights running. # expression:worried
    Pellam::A fan?
    Vesna::A collector. Of what, I'd rather not say over soup.
* [Sit with the watchmaker.]
    ~ sat_with = "wendt"
    You sit with Mr Wendt. His watch lies open on the cloth, ticking beside the salt.
    Wendt::A Wendt movement loses a second a month. My father's lost a second a year.
    Wendt::He made the station clocks on this line, once. Before the company changed suppliers. # expression:angry
    Pellam::Why did they change?
    Wendt::Committees. A clock is right or wrong. Committees are never either. # expression:default
- Pellam::How long have you all been riding this train?
Fenn::Every Thursday for a year. My sister lives at Vellmoor and disapproves of me in person. # expression:happy
Vesna::Six months. It's the only stage that moves, so the critics can't find it. # expression:happy
Wendt::Tonight only. I have a clock to regulate at Vellmoor station. It has been wrong since Tuesday.
Wendt::I cannot abide a wrong clock. # expression:angry
Bram::Nobody can, sir. That's why they have you. # expression:happy
Bram::More soup, anyone, before Coldharbour bend? It gets lively there.
Fenn::Lively is not a word I want from a railway. # expression:worried
>>>>PlaySFX(Brakes)
>>>>ScreenShake(1.4, 2.2)
The floor tilts. Every glass on every table slides the same way at once. # expression:fenn_surprised
>>>>PlayStorySFX(Glassclink)
-> The_Lurch

// The second comic: the hard brake at Coldharbour bend, and what the player keeps an eye on.
=== The_Lurch ===
>>>>StopMusic(0.3)
>>>>SepiaFilter(true)
>>>>StageShowImage(comic, flashback5)
A bottle of red wine leaves the table and hangs in the air, as if thinking it over.
>>>>StageShowImage(comic, flashback6)
Dr Fenn's monocle flies from his eye and rolls away under the tables.
* [Catch the wine.]
    You catch the bottle by its neck. It is the only thing in the car still upright.
* [Help the doctor up.]
    ~ helped_fenn = true
    You get a hand under Dr Fenn's elbow and lift. He weighs no more than a coat.
* [Watch the room.]
    ~ saw_hand = true
    >>>>StageShowImage(comic, flashback7)
    Under a table, a hand with a gold watch chain closes over something small and round.
- >>>>StageShowImage(comic, flashback8)
Then it is over. Chairs over, wine on the cloth, everyone checking their own teeth.
Somewhere up front, the engine hisses like an apology.
>>>>StageHideImage(comic)
>>>>SepiaFilter(false)
>>>>FadeToBlack(0.3)
>>>>ChangeEnvironment(messydiningcar)
-> DONE

// The dining car with the chair over and the wine on the floor.
=== messydiningcar ===
{ chapter != 2: -> NoKnot }
>>>>PlayMusic(Diningcar2, 0, 1)
Fenn::My monocle. Has anyone seen my monocle? Gold rim, older than the railway. # stage:fenn_left # expression:worried # animatein
Vesna::It'll turn up. Things always turn up on a train. Usually in the wrong cabin. # stage:vesna_right # animatein
Ottoline::Is everyone in one piece? Count your fingers. I'll count the glasses. # stage:ottoline_farleft # animateinfrom:ottoline_left
Pellam::Ten fingers. One soup, mostly on me.
Ottoline::That's the good bread gone, too. Bram will weep. # expression:happy
>>>>ParseTags # exit:ottoline_left
{ helped_fenn:
    Fenn::Thank you for the arm, my dear. My knees are in a poor way tonight. # expression:happy
}
Wendt::Nine minutes past the half hour. We braked for nine seconds. Someone is fond of the brake. # stage:wendt_center # animatein
Halloran::Sorry, folks. Branch across the line at Coldharbour. Nobody hurt? # stage:halloran_farright # animateinfrom:halloran_right
Halloran::Gus Halloran, I drive this old girl. Came back to see who I'd thrown on the floor. # expression:happy
Pellam::Only the wine.
Halloran::Wine's a price I'll pay. Better a mess in here than a tree through my front window.
Halloran::Brindle water tower at a quarter to two, then a clear run to Vellmoor. I'll keep her gentle. # expression:default
Wendt::A branch, at Coldharbour, where they relaid the line in spring. Somebody ought to be told.
Halloran::Somebody is told, Mr Wendt. Me. Every night. # expression:angry
Bram::I'll clear up. Mind the glass, it's everywhere. # stage:bram_left # animatein
Pellam::Nobody's bleeding, at least.
Bram::The tablecloth is. That's wine, I hope. # expression:surprised
Fenn::Driver, if you see a gold monocle on the track, it's mine. # expression:worried
Halloran::If I see anything on the track at night, Doctor, it's already too late. # expression:surprised
{ saw_hand:
    You look at the hands around you. Watch chains: Mr Wendt wears one. So does the doctor.
    Pellam::Whoever picked up the monocle hasn't said so. Interesting.
}
Fenn::I shall come and listen without my monocle, then. Everything will be a pleasant blur. # expression:happy
Vesna::That's how most people prefer me, Doctor. # expression:default
Vesna::Come on. I'm on in twenty minutes, and I sing better to a room that's been frightened. # expression:happy
>>>>ParseTags # exit:all
>>>>FadeToBlack(0.4)
>>>>ChangeEnvironment(lounge)
-> DONE

// Vesna's late set in the lounge car.
=== Lounge_Song ===
>>>>EstablishingShot(Lounge Car)
>>>>PlayMusic(Lounge1)
Armchairs, a card table, and a small stage no bigger than a dinner table. The lamps are turned low.
Ottoline::Found your feet, then? Sit anywhere. Miss Calloway doesn't like an empty front row. # stage:ottoline_farleft # animateinfrom:ottoline_left
Pellam::Is it always this quiet?
Ottoline::After the soup, yes. Everyone's too full to be wicked. # expression:happy
Pellam::Does she get one?
Ottoline::Most nights it's me and the driver's fireman. Tonight you'll do. # expression:happy
Ottoline::Doctor Fenn, cards after? You owe me a rematch. # face:ottoline_right
Fenn::I owe everyone a rematch. It's how I keep my friends. # stage:fenn_right # animatein
>>>>PlaySFX(Micstatic)
Vesna::Good evening, night train. This one's new. Be gentle, it bruises. # stage:vesna_center # animatein # bringfront:vesna
>>>>PlayMusic(Midnightwaltz, 0, 2)
>>>>FadeOutHUD(0.5)
Vesna::Oh, the lamps go down at Harrowgate, the rain comes up the line.
Vesna::And every stranger on the train is somebody's lost time.
Vesna::So wind your watch and hold your ticket, love, and mind the way you go.
Vesna::The night car only runs one way, and it never runs slow.
Vesna::Oh, the signal's red at Brindle, and the tower's full of rain,
Vesna::And the one you meant to leave behind is waiting on the train.
* [Applaud.]
    You clap. After a moment, so does Ottoline, and then the doctor, who claps like a man knocking on a door.
    Vesna::Thank you. I'll remember that, which is more than I can say for most audiences. # expression:happy
    ~ sat_with = sat_with + "+clapped"
* [Watch the door.]
    ~ watched_door = true
    At the second verse, Mr Wendt gets up without a sound and slips out toward the sleeper car.
    He checks his watch as he goes, the way other men check their hat.
- >>>>FadeInHUD(0.5)
>>>>PlayMusic(Lounge1, 0, 1)
Ottoline::She's good, isn't she? Wasted on us. # expression:happy
Pellam::Why does she stay?
Ottoline::Same reason as the rest of us, love. The night train doesn't ask questions. # expression:default
Wendt::Half past one. Cards at two, Doctor? I'll deal. I always deal. # stage:wendt_right # animatein
Fenn::You always win, too. I've never understood how. # expression:worried
Wendt::I count. Nobody else bothers to count. # expression:happy
{ watched_door:
    Pellam::Back already, Mr Wendt?
    Wendt::I went to fetch my coat. It's cold in the sleeper. The doctor's coat, I should say. He's been kind. # expression:happy
}
Ottoline::That's the show. Cabins, all of you. It's a long way to Vellmoor, and an early breakfast.
Fenn::Cards first. One hand. A doctor is allowed to prescribe himself one hand. # expression:happy
Vesna::I'll play. I always lose to Cassius, but I like watching him count. # expression:default
Ottoline::Not you, {PLAYER_NAME}. You look like a sack of coal. Bed. # expression:happy
>>>>ParseTags # exit:all_left
>>>>FadeToBlack(0.6)
>>>>ChangeEnvironment(sleeper_corridor)
-> DONE

// The walk back to cabin nine, a little before half past one.
=== Corridor_Bedtime ===
>>>>PlayMusic(Library1, 0, 1)
The sleeper corridor, swaying. Every door shut but one, and a lamp ticking as it cools.
Bram::Turning in? I'll do your shoes if you leave them out. Nobody leaves them out. # stage:bram_left # animateinfrom:bram_left
Pellam::Bram, does this train always feel like this? As if it's holding its breath?
Bram::Only on Thursdays. Thursdays is the checked-suit gentleman's night, usually. # expression:worried
Bram::I mean. Not that I'd know. I don't know anybody's nights. # expression:bram_surprised
Pellam::Whose nights, Bram?
Bram::Nobody's. It's a saying. Porters say it. # expression:worried
Pellam::You said he never got on.
Bram::Did I? I did. Good night! Sleep well! Lock your door! # expression:happy
>>>>ParseTags # exit:bram_right
>>>>PlaySFX(Footsteps)
Footsteps, further down. Mr Wendt, in a long coat too big for him, letting himself into cabin seven.
Wendt::Good night. Half past one exactly. Whatever you do, don't dream in the wrong time zone. # stage:wendt_right # animatein
Pellam::Is that a joke, Mr Wendt?
Wendt::I never joke about time. # expression:default
>>>>ParseTags # exit:wendt
>>>>FadeToBlack(0.6)
>>>>StageShowImage(closeup, loungewindow, 0.5)
Back in cabin nine, you watch the dark fields through the rain until the rain watches back.
>>>>StageHideImage(closeup)
Train::BRINDLE WATER TOWER AT ONE FORTY-FIVE. QUIET PLEASE IN THE SLEEPING CARS.
You sleep. For the second time tonight, you dream about the clocks running ahead of you.
In the dream, every clock on the train says a different time, and a man in a checked suit is winding them all.
He turns to you and taps his watch. You are late, he says. Everybody on this train is late for something.
>>>>StopMusic(1)
-> Night_Alarm
