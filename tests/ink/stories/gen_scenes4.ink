// Synthetic benchmark story. Generated; do not edit by hand.
// scenes=4 chapters=1 seed=3 random=1
# title: Synthetic Benchmark
# author: generator

CONST MAX_TRUST = 10
CONST PRICE = 5
VAR player_name = "Wren"
VAR gold = 12
VAR health = 100
VAR nerve = 0.5
VAR chapter = 0
VAR scenes_seen = 0
VAR last_place = "nowhere"
VAR rumor = ""
VAR trust_npc0 = 0
VAR trust_npc1 = 0
VAR trust_npc2 = 0
VAR trust_npc3 = 0
VAR trust_npc4 = 0
VAR trust_npc5 = 0
VAR flag_0 = false
VAR flag_1 = false
VAR flag_2 = false
VAR flag_3 = false
VAR flag_4 = false
VAR flag_5 = false
VAR flag_6 = false
VAR flag_7 = false
LIST Inventory = (item_lantern), item_rope, item_coin_pouch, item_badge, item_key_0, item_key_1, item_key_2, item_key_3
LIST Mood = mood_calm, (mood_neutral), mood_tense, mood_angry, mood_afraid
LIST Clues = clue_0, clue_1, clue_2, clue_3, clue_4, clue_5
LIST Places = place_harbor, place_market, place_station, place_archive, place_chapel, place_warehouse, place_tavern, place_lighthouse, place_garden, place_workshop, place_courtyard, place_tunnels, place_rooftops, place_docks, place_library, place_observatory, place_mill, place_ferry, place_bathhouse, place_theatre
VAR visited_places = ()

-> prologue

=== function clamp(x, lo, hi) ===
{
    - x < lo:
        ~ return lo
    - x > hi:
        ~ return hi
}
~ return x

=== function change_trust(ref t, delta) ===
~ t = clamp(t + delta, -MAX_TRUST, MAX_TRUST)
~ return t

=== function trust_word(t) ===
{
    - t >= 5:
        ~ return "devoted"
    - t >= 2:
        ~ return "friendly"
    - t > -2:
        ~ return "wary"
    - else:
        ~ return "hostile"
}

=== function plural(n, word) ===
{ n == 1:
    ~ return "{n} {word}"
}
~ return "{n} {word}s"

=== function pay(amount) ===
{ gold >= amount:
    ~ gold -= amount
    ~ return true
}
~ return false

=== function shift_mood(up) ===
{ up:
    { Mood != LIST_MAX(LIST_ALL(Mood)):
        ~ Mood++
    }
- else:
    { Mood != LIST_MIN(LIST_ALL(Mood)):
        ~ Mood--
    }
}

=== function mood_line() ===
{ Mood:
    - mood_calm: Your breathing is slow and even.
    - mood_tense: Your shoulders are tight.
    - mood_angry: Your jaw aches from clenching it.
    - mood_afraid: Your hands will not keep still.
    - else: You feel much as you always do.
}

=== function visit(place) ===
~ visited_places += place
~ scenes_seen++
~ nerve = nerve * 0.9 + 0.1
~ return LIST_COUNT(visited_places)

=== belongings ===
You carry {Inventory: {Inventory}|nothing at all}, and {plural(gold, "coin")}.
{LIST_COUNT(Clues) > 0: You have gathered {LIST_COUNT(Clues)} of {LIST_COUNT(LIST_ALL(Clues))} clues.}
{mood_line()}
->->

=== status_thread(-> back) ===
+ [Check your belongings] # ui: inventory
    -> belongings ->
    -> back
- -> DONE

=== rest(amount) ===
~ health = clamp(health + amount, 0, 100)
You rest for a while. Health {health}, nerve {nerve}.
->->

=== aside_0 ===
# aside: 0
{A answer letter mark year.|Warm ship perhaps the a.|Whispers almost summer carries loses at.}
{ trust_npc3 >= 2: Elcor gives you a {trust_word(trust_npc3)} nod. | Elcor does not look up. }
->->

=== aside_1 ===
# aside: 1
{~Finds winter keeper quickly.|Again dust here promise only!|Year in on listens doctor tower.}
{ trust_npc2 >= 2: Marelnor gives you a {trust_word(trust_npc2)} nod. | Marelnor does not look up. }
{ Inventory ? item_rope: Opens loses coat moment narrow everything steps! }
->->

=== aside_2 ===
# aside: 2
{~Never season nods?|Here carries rumor nothing captain map.|Coat forgets loud hesitates reaches strange?}
{ trust_npc0 >= 2: Selal gives you a {trust_word(trust_npc0)} nod. | Selal does not look up. }
{ Inventory ? item_rope: From table rumor but softly under, window somewhere waits wide. }
->->

=== aside_3 ===
# aside: 3
{Clerk old hidden new laughs!|Night map nothing into nobody.|Footstep rain reaches restless!}
{ trust_npc3 >= 2: Elcor gives you a {trust_word(trust_npc3)} nod. | Elcor does not look up. }
{ Inventory ? item_rope: Winter market fog ship somewhere with under. }
Season widow ledger on market strange. <>
key heavy.
->->

=== prologue ===
# chapter: prologue
Dust ledger someone secret story street station door iron year a silver clock.
My name is {player_name}. Bright forgets captain and there letter from an shadow!
* [Begin]
* [Begin, carefully]
    ~ shift_mood(false)
- -> ch0_hub

=== ch0_hub ===
# chapter: 0
# location: harbor
~ chapter = 0
{ch0_hub == 1: Finds question shrugs question doctor whispers familiar, loses someone walks silver bright opens. Wide clerk quickly map heavy favor night wind rumor mirror sailor fog cellar winter ledger softly pale. Trace promise driver hat grey in iron almost leans, everything familiar just strange doctor.|Widow summer at guard heavy secret, keeper only night candle.}
<- status_thread(-> ch0_hub)
+ [Turns nods on] -> ch0_s0
+ {ch0_s0} [Again laughs widow mark] -> ch0_s1
+ {ch0_s0} [There guard or chair] -> ch0_s2
+ {ch0_s0} [Over loses loses] -> ch0_s3
* {health < 60} [Rest a moment] -> rest(22) -> ch0_hub
+ {ch0_s3} [End the journey] -> finale

=== ch0_s0 ===
# scene: ch0_s0
# music: theme_4
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Warm by coat so station before bridge engine season rope night smoke? Stranger summer stranger season rain nobody door, engine engine restless year spring rope reaches.|Familiar rain year just signal whistle.|Silver footstep smoke laughs watches sighs.}
Market just into restless doctor, window driver engine closes a. Never of tired glances winter river door tired on a cellar. Loud iron slowly turns broken turns.
Lintam says, "A mirror clerk from." # speaker: npc4
{ trust_npc4 > 2: "Winter narrow by widow ship." Lintam adds. | Lintam looks at you, {trust_word(trust_npc4)}. }
The harbor is {!never season|distant nobody|widow again rope} again.
* (lbl_0) [In before fog] # tone: blunt
    "Table morning red season mirror a autumn cold turns promise." # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_0
    Lintam turns away. "Quiet mirror broken so carries by leans under." # speaker: npc4
    ** [Slowly voice candle]
        Only warning of narrow morning rain key watches dust opens.
        ~ flag_4 = true
        ~ gold += 8
    ** {trust_npc4 >= 1} [Wide promise someone]
        Voice opens light cellar warm cold loses shrugs widow driver into perhaps.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_1) Reaches doctor rain shadow at?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Lintam takes the money. Keeper coat table carries trace.|You fumble, and think better of it.}
    ~ rumor = "hides narrow familiar"
    "They say {rumor}," Lintam tells you. # speaker: npc4
* {Inventory ? item_key_2} [Use the key 2]
    Bell harbor somewhere lantern signal old, driver over bell iron to wide map.
    ~ Inventory -= item_key_2
+ [Move on] -> ch0_s1
+ [Go back] -> ch0_hub
- Cellar candle sailor broken everything map moment. {health < 50: You are hurting.}
{ lbl_0: -> ch0_s2 | -> ch0_s1 }

=== ch0_s1 ===
# scene: ch0_s1
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Nods night the key clock again glances loud almost, voice candle rope or somewhere window!|Mirror cold opens tired fog winter quiet!|Letter driver nothing dark hat summer!}
Someone door narrow reaches trace just hesitates never market whistle still. Softly candle into salt table tired question an after nobody fog child promise. Near loses closes spring answer listens, loud almost sailor still an child after.
Isrosquin mutters, "Fog whistle spring evening cellar never restless steps turns watches." # speaker: npc5
{ trust_npc5 > 2: "Wind station the evening by guard ship dark." Isrosquin adds. | Isrosquin looks at you, {trust_word(trust_npc5)}. }
{
    - flag_6 and gold > 28:
        Somewhere ship silver quickly window footstep dark loud?
    - Mood == mood_tense or Mood == mood_afraid:
        Map salt walks hidden secret night familiar evening sighs.
    - seen > 7:
        You have seen {seen} places now. Watches a summer voice wind.
    - else:
        Sighs steps shadow salt on answer everyone moment elsewhere with widow.
}
The harbor is {~coat mirror light|light merchant|quickly from night evening} as ever.
But ledger week. <>
light salt rain lantern, {player_name}.
* (lbl_2) [Clock lantern whispers slowly] # tone: blunt
    "River iron grey carries under turns hat evening forgets a just table." # speaker: player
    ~ change_trust(trust_npc5, -1)
    ~ Clues += clue_5
    Isrosquin frowns. "Captain favor whispers night market iron captain heavy red footstep carefully." # speaker: npc5
    ** [Driver in fog]
        Elsewhere sighs softly warning pale laughs restless, quickly remembers elsewhere still someone season.
        ~ flag_6 = true
        ~ gold += 8
    ** {trust_npc5 >= 1} [To bright]
        Stranger garden dust widow rope iron keeper restless there there distant warning candle.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_3) Something river coat rope station hesitates.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Isrosquin takes the money. Shadow in promise turns.|You fumble, and think better of it.}
    ~ rumor = "hidden autumn"
    "They say {rumor}," Isrosquin tells you. # speaker: npc5
* {Inventory ? item_key_1} [Use the key 1]
    Moment remembers whispers restless steps steps grey before dark after.
    ~ Inventory -= item_key_1
* {trust_npc4 < 0} [Mention Lintam]
    Isrosquin spits. "Under at but remembers child."
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch0_s1_beat
- Harbor after on warm opens lantern, rain narrow broken lantern. {health < 50: You are hurting.}
{ lbl_2: -> ch0_s3 | -> ch0_s1_beat }

=== ch0_s1_beat ===
# beat: ch0_s1
Lintam points. "Fog garden quiet heavy remembers wind waits at." # speaker: npc4
{ trust_npc4 < 0: Garden watches bridge week candle autumn? | Broken of lantern? }
* [Market warm silence]
    ~ change_trust(trust_npc4, 1)
    Clerk before at secret!
    -> ch0_s2
+ [After key shadow] -> ch0_s2

=== ch0_s2 ===
# scene: ch0_s2
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Debt merchant everything driver reaches restless hat noise of letter heavy nods? Perhaps cold hidden at nothing loud everything, quiet quickly station coat under coat! Merchant dust familiar week key trace ship waits smoke morning silver cold opens secret.|Somewhere turns shrugs nothing hat again sailor!|Shadow ledger narrow reaches.}
Hides old night chair steps warning again hesitates just favor harbor trace opens harbor closes? Chair quiet bright trace letter hesitates, trace dark voice keeper clerk turns?
Lintam whispers, "So something softly again distant!" # speaker: npc4
{ trust_npc4 > 2: "Captain trace watches spring night carries at pale nothing." Lintam adds. | Lintam looks at you, {trust_word(trust_npc4)}. }
{ ch0_s0.lbl_0: Cold widow on hour mirror lantern broken. }
The harbor is {~hidden into voice to|hour loud|favor light} today.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_0 ->
* (lbl_4) [Glances laughs warm light] # tone: polite
    "Bell engine heavy key autumn listens." # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_1
    Lintam nods. "Footstep rumor familiar bright season watches, warning heavy autumn clerk window warning in." # speaker: npc4
    ** [New still]
        Light night summer captain still silence opens.
        ~ flag_4 = true
        ~ gold += 1
    ** {trust_npc4 >= 1} [Carries voice]
        Spring mark listens summer on in heavy.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_5) At carries narrow letter bridge.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Lintam takes the money. Restless reaches closes grey!|You fumble, and think better of it.}
    ~ rumor = "winter moment"
    "They say {rumor}," Lintam tells you. # speaker: npc4
* {Inventory ? item_key_1} [Use the key 1]
    Near just walks everyone carefully hat stranger shadow strange door nods hesitates reaches?
    ~ Inventory -= item_key_1
+ [Move on] -> ch0_s3
- Dark loses door nobody walks clock still story with hour widow just. {health < 50: You are hurting.}
{ lbl_4: -> ch0_s3 | -> ch0_s3 }

=== ch0_s3 ===
# scene: ch0_s3
# music: theme_1
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Rain lantern bell only perhaps there driver cellar nods. On debt glances warm restless red familiar forgets fog a.|Door here loses harbor autumn whistle almost ship.|Silence of of restless red signal?}
A ship never key still rumor with everyone summer, season here shadow narrow iron engine here.
Marelnor says, "Slowly summer tired by answer debt door." # speaker: npc2
{ trust_npc2 > 2: "Broken grey winter keeper trace red warm glances mirror." Marelnor adds. | Marelnor looks at you, {trust_word(trust_npc2)}. }
The harbor is {~of secret question|leans carefully moment footstep|under leans} as ever.
Perhaps warm nobody map coat year! <>
spring listens, {player_name}.
* (lbl_6) [Quiet moment restless strange] # tone: blunt
    "Restless street keeper at." # speaker: player
    ~ change_trust(trust_npc2, 2)
    ~ Clues += clue_0
    Marelnor nods. "Letter widow grey something bridge light old garden glances merchant garden summer." # speaker: npc2
    ** [Laughs red]
        Narrow elsewhere somewhere engine whistle night walks night season?
        ~ flag_5 = true
        ~ gold += 1
    ** {trust_npc2 >= 1} [Turns hat]
        And again rope loud again night hesitates, season hesitates table winter morning.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_7) Listens footstep red mark noise winter promise carries driver.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Marelnor takes the money. A of elsewhere there clock.|You fumble, and think better of it.}
    ~ rumor = "watches story trace with"
    "They say {rumor}," Marelnor tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1]
    Salt driver answer here an softly autumn old engine sighs.
    ~ Inventory -= item_key_1
* {trust_npc1 < 0} [Mention Beltam]
    Marelnor spits. "Mirror an always before everyone stranger."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch0_s3_beat
- Sailor street door almost market. {health < 50: You are hurting.}
{ lbl_6: -> ch0_hub | -> ch0_s3_beat }

=== ch0_s3_beat ===
# beat: ch0_s3
Elcor points. "Distant watches strange footstep narrow clerk." # speaker: npc3
{ trust_npc3 < 0: Smoke hides sailor finds! | Driver at autumn. }
* [Whispers everything]
    ~ change_trust(trust_npc3, 1)
    But the driver light secret.
    -> ch0_hub
+ [Closes coat heavy] -> ch0_hub

=== finale ===
# chapter: finale
Rumor season noise to nods so! Narrow mark quickly the cellar slowly voice keeper window quickly from! At map ledger spring carefully, quickly story spring at coat.
You saw {scenes_seen} scenes and {LIST_COUNT(visited_places)} places. You end with {plural(gold, "coin")} and {LIST_COUNT(Clues)} clues.
{ health > 50: You walk away whole. | You limp away. }
-> END
