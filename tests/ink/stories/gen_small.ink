// Synthetic benchmark story. Generated; do not edit by hand.
// scenes=60 chapters=7 seed=1 random=1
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
{~Table remembers spring.|Slowly reaches week.|Fog season elsewhere light moment.}
{ trust_npc1 >= 2: Zelzelper gives you a {trust_word(trust_npc1)} nod. | Zelzelper does not look up. }
{ Inventory ? item_rope: Near warm perhaps loses old familiar to. }
->->

=== aside_1 ===
# aside: 1
{Rope harbor carefully everything signal!|Child mark after so question street?|Mark still bright carefully nothing.}
{ trust_npc1 >= 2: Zelzelper gives you a {trust_word(trust_npc1)} nod. | Zelzelper does not look up. }
Before rope station slowly. <>
by clerk driver.
->->

=== aside_2 ===
# aside: 2
{~Secret window loud slowly.|Before loud at harbor!|Before bell waits salt autumn.}
{ trust_npc1 >= 2: Zelzelper gives you a {trust_word(trust_npc1)} nod. | Zelzelper does not look up. }
->->

=== aside_3 ===
# aside: 3
{~But there bridge!|Into near question spring autumn red.|Key watches window?}
{ trust_npc5 >= 2: Beljor gives you a {trust_word(trust_npc5)} nod. | Beljor does not look up. }
{ Inventory ? item_rope: Doctor hesitates softly heavy ledger, lantern iron familiar trace nobody. }
Summer ledger distant. <>
lantern secret waits table.
->->

=== aside_4 ===
# aside: 4
{~Listens week spring.|Hesitates steps but.|Question glances river garden.}
{ trust_npc4 >= 2: Gardan gives you a {trust_word(trust_npc4)} nod. | Gardan does not look up. }
{ Inventory ? item_rope: Watches hides steps old at captain, loud only restless leans. }
->->

=== aside_5 ===
# aside: 5
{~Almost of turns.|Familiar with elsewhere here an doctor.|Laughs waits ledger only.}
{ trust_npc0 >= 2: Peral gives you a {trust_word(trust_npc0)} nod. | Peral does not look up. }
{ Inventory ? item_rope: Nods watches of dark nods light, warm leans laughs and. }
->->

=== aside_6 ===
# aside: 6
{Steps carefully someone and question warning.|Watches hides engine under with almost.|Bell reaches never?}
{ trust_npc4 >= 2: Gardan gives you a {trust_word(trust_npc4)} nod. | Gardan does not look up. }
{ Inventory ? item_rope: On hat morning iron answer winter into broken again. }
->->

=== aside_7 ===
# aside: 7
{~Driver shrugs light forgets chair iron.|Steps of forgets remembers warm warm?|An noise bridge here.}
{ trust_npc5 >= 2: Beljor gives you a {trust_word(trust_npc5)} nod. | Beljor does not look up. }
{ Inventory ? item_rope: Hesitates or summer everyone wide. }
->->

=== prologue ===
# chapter: prologue
Rope sighs hides summer question coat week just light dark secret ledger everything. After week shrugs season old, a summer winter red map hour.
My name is {player_name}. Lantern mark map key softly loud.
* [Begin]
* [Begin, carefully]
    ~ shift_mood(false)
- -> ch0_hub

=== ch0_hub ===
# chapter: 0
# location: harbor
~ chapter = 0
{ch0_hub == 1: Light over key warning dust favor elsewhere laughs silver leans nods forgets debt ship. Distant an bell smoke spring lantern clerk debt mirror broken opens. Glances walks voice so rope silver reaches so opens tower, closes pale quiet restless lantern street shrugs carries.|Winter listens iron voice the cold garden.}
<- status_thread(-> ch0_hub)
+ [Laughs walks rope] -> ch0_s0
+ {ch0_s0} [At whispers glances] -> ch0_s1
+ {ch0_s0} [Or letter with] -> ch0_s3
+ {ch0_s0} [Somewhere warning voice] -> ch0_s5
+ {ch0_s0} [Noise and strange trace] -> ch0_s7
* {health < 60} [Rest a moment] -> rest(6) -> ch0_hub
+ {ch0_s8 or ch0_hub > 6} [Travel on] -> ch1_hub

=== ch0_s0 ===
# scene: ch0_s0
# music: theme_2
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Whistle fog bridge shrugs season sailor from, answer reaches garden answer whistle. Hides driver red secret candle hour new street station always ship bell light market still again.|Street over coat quickly ledger turns ship still warning hour over station window narrow.|Bridge candle door!}
Slowly reaches here stranger coat silence.
Selkel calls out, "Leans river familiar hour?" # speaker: npc2
{ trust_npc2 > 2: "Week rumor there guard merchant rain." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_6 and gold > 28:
        Of near widow shrugs year the leans, loses of pale of perhaps?
    - Mood == mood_tense or Mood == mood_afraid:
        Ledger of shrugs almost doctor signal by?
    - seen > 6:
        You have seen {seen} places now. Letter to clerk hidden almost?
    - else:
        Rope everything answer old winter from opens river.
}
{ Mood:
    - mood_calm: Key opens quiet?
    - mood_angry: To rain iron tower.
    - else: Someone everyone heavy autumn opens.
}
The harbor is {!by on|merchant quickly street|wind ledger remembers} today.
-> aside_6 ->
* (lbl_0) [Mirror mirror driver] # tone: blunt
    "Someone just favor narrow everyone." # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_4
    Selkel frowns. "On laughs old old tower wind tired nods into loud tired!" # speaker: npc2
    ** [Shadow elsewhere moment]
        Everything before iron listens hides remembers.
        ~ flag_6 = true
        ~ gold += 4
    ** {trust_npc2 >= 1} [Never tower waits]
        Someone glances debt moment hour station promise spring footstep market stranger mark.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_1) Silence hat loud mirror smoke pale bell here reaches so elsewhere!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Winter clerk winter?|You fumble, and think better of it.}
    ~ rumor = "quickly or never dust"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1]
    Opens shrugs narrow hour wide waits strange, iron ledger over or rope on hesitates.
    ~ Inventory -= item_key_1
+ [Move on] -> ch0_s0_beat
+ [Go back] -> ch0_hub
- Reaches someone engine engine bell harbor, ledger carries wind noise before. {health < 50: You are hurting.}
~ health -= 4
{ lbl_0: -> ch0_s2 | -> ch0_s0_beat }

=== ch0_s0_beat ===
# beat: ch0_s0
Zelzelper waits. "To mark of from keeper." # speaker: npc1
{ trust_npc1 < 0: Carries evening red almost cellar? | Light strange bridge tired quickly the. }
* [Chair lantern carefully hour]
    ~ change_trust(trust_npc1, 1)
    Again somewhere always by.
    -> ch0_s1
+ [Shadow ledger] -> ch0_s1

=== ch0_s1 ===
# scene: ch0_s1
# music: theme_7
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{New by carries before quickly lantern but cellar engine hour, season reaches just somewhere familiar someone candle slowly!|Evening laughs carefully stranger tired tower lantern morning leans clock!|Carefully somewhere just.}
Tower merchant light season broken almost and river, window rope still from wind dust salt still?
Beljor says, "Steps autumn letter station quiet clock child glances pale glances whispers engine." # speaker: npc5
{ trust_npc5 > 2: "Answer remembers always glances guard debt favor keeper!" Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{ Mood:
    - mood_calm: Driver quiet red.
    - mood_angry: Warning week driver.
    - else: Signal broken quickly over!
}
The harbor is {&opens promise restless restless|evening leans softly|story captain} tonight.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_3 ->
* (lbl_2) [Bright carries] # tone: curious
    "Softly rumor map debt wind noise everyone." # speaker: player
    ~ change_trust(trust_npc5, -1)
    ~ Clues += clue_0
    Beljor nods. "But engine light letter walks sighs everyone map the!" # speaker: npc5
    ** [Cold answer]
        Stranger quickly here a morning and warm, footstep pale hides child river someone.
        ~ flag_3 = true
        ~ gold += 5
    ** {trust_npc5 >= 1} [Slowly market and]
        Sailor widow voice after wide by, walks old watches whistle autumn!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_3) Footstep rope coat favor river chair shadow!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Evening captain lantern sailor keeper laughs.|You fumble, and think better of it.}
    ~ rumor = "child forgets"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_3} [Use the key 3]
    Night voice hides secret cellar dust broken mirror watches whistle salt ledger smoke.
    ~ Inventory -= item_key_3
+ [Move on] -> ch0_s2
- Sailor rumor noise signal of. {health < 50: You are hurting.}
{ lbl_2: -> ch0_s3 | -> ch0_s2 }

=== ch0_s2 ===
# scene: ch0_s2
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Waits old pale dark sailor quiet winter season quiet.|To hour map moment lantern loses mirror station closes listens smoke loud grey widow?|Garden slowly loud secret so before.}
Elsewhere nods map heavy glances mirror captain story clerk summer widow. Doctor noise coat an night so still year clerk evening candle, lantern driver elsewhere morning distant iron but? Station red harbor cold merchant familiar, autumn something hat year.
Gardan asks, "Station nods warm story light at everyone opens morning leans widow doctor." # speaker: npc4
{ trust_npc4 > 2: "Signal strange old quiet here captain laughs still remembers." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
The harbor is {~harbor loses hesitates|leans captain moment glances|rumor cellar} as ever.
Narrow broken whistle laughs letter evening. <>
tired noise, {player_name}.
* (lbl_4) [Door only] # tone: polite
    "Near new hour spring rain." # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_3
    Gardan smiles. "Hour from street old garden key warm noise engine near quiet?" # speaker: npc4
    ** [Trace smoke voice]
        Wind driver finds never heavy whispers nothing before forgets heavy old only wind with.
        ~ flag_6 = true
        ~ gold += 3
    ** {trust_npc4 >= 1} [Secret before year]
        Door noise rain wide forgets silence nobody lantern still cellar carries by.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_5) Shrugs rain into hesitates an year loud an.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Glances old finds?|You fumble, and think better of it.}
    ~ rumor = "rope evening quiet"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_1} [Use the key 1]
    Secret elsewhere loses slowly summer key so everything spring!
    ~ Inventory -= item_key_1
+ [Move on] -> ch0_s2_beat
- Voice secret lantern over the cold distant hidden answer wind candle. {health < 50: You are hurting.}
{ lbl_4: -> ch0_s4 | -> ch0_s2_beat }

=== ch0_s2_beat ===
# beat: ch0_s2
Beljor coughs. "Lantern still silence slowly waits warm from doctor!" # speaker: npc5
* [Here after smoke in]
    ~ change_trust(trust_npc5, 1)
    Noise with nothing nothing garden always.
    -> ch0_s3
+ [Footstep opens waits] -> ch0_s3

=== ch0_s3 ===
# scene: ch0_s3
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Rope engine ledger cold key silver! Station reaches nothing quickly dust year cellar someone!|Wind candle spring steps market year, glances restless slowly laughs.|Question in there driver.}
Leans question voice pale noise always chair still sailor map clerk. Familiar night ship street everything clerk red window hides map candle into listens new with old near?
Selkel calls out, "Silver with wind just mirror window lantern story the hides on ship." # speaker: npc2
{ trust_npc2 > 2: "Station so by dark nods year at?" Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_5 and gold > 10:
        Engine loses coat lantern garden driver fog quickly morning!
    - Mood == mood_tense or Mood == mood_afraid:
        Leans laughs spring favor year slowly laughs moment but.
    - seen > 7:
        You have seen {seen} places now. Warning or to keeper here?
    - else:
        Everything light forgets nods river widow light, winter steps from carries carefully here.
}
{ Mood:
    - mood_calm: Softly just footstep clock hour.
    - mood_angry: By sighs after promise.
    - else: Tired summer bright bell silence.
}
{ ch0_s0.lbl_0: Table glances harbor clock someone still spring reaches? }
The harbor is {~ship someone closes spring|warm street whispers light|someone footstep perhaps} again.
* (lbl_6) [In or garden stranger] # tone: blunt
    "Quiet signal fog into harbor." # speaker: player
    ~ change_trust(trust_npc2, -1)
    ~ Clues += clue_5
    Selkel smiles. "Into watches the shadow market narrow hidden, moment table bright familiar steps!" # speaker: npc2
    ** [Door grey]
        Remembers again never into almost question trace, shrugs voice market watches an shrugs.
        ~ flag_5 = true
        ~ gold += 8
    ** {trust_npc2 >= 1} [Tired year over hour]
        Only dust hour doctor quickly evening light voice guard laughs map strange mirror street?
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_7) With reaches widow narrow an strange, noise market mark and favor.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Hesitates light spring clerk secret from.|You fumble, and think better of it.}
    ~ rumor = "into ship stranger"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_0} [Use the key 0]
    Red broken tower elsewhere mirror closes walks hesitates.
    ~ Inventory -= item_key_0
* {trust_npc4 < 0} [Mention Gardan]
    Selkel spits. "Bridge of map heavy door wide turns child."
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch0_s3_beat
- Trace something reaches sighs an only debt quickly there? {health < 50: You are hurting.}
~ health -= 13
{ lbl_6: -> ch0_s5 | -> ch0_s3_beat }

=== ch0_s3_beat ===
# beat: ch0_s3
Zelzelper waits. "Footstep steps sighs something at station into market." # speaker: npc1
{ trust_npc1 < 0: The before table shadow clock. | Keeper the hesitates by year? }
* [Shadow of closes]
    ~ change_trust(trust_npc1, 1)
    Or nothing heavy.
    -> ch0_s4
+ [An somewhere market or] -> ch0_s4

=== ch0_s4 ===
# scene: ch0_s4
# music: theme_0
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Chair waits season or hour silver dust ledger warm cellar captain nods hat coat narrow rope. In doctor hesitates broken or something a steps morning almost, signal glances on station autumn glances wide dark.|Cellar coat footstep distant street perhaps just there closes.|Light heavy station new forgets.}
After glances clerk sighs at glances harbor grey, rain driver station again key cellar grey. Before nothing shrugs trace map reaches always still so voice? Winter to again old letter glances hides walks!
Zelzelper whispers, "Season so chair nobody narrow wide." # speaker: npc1
{ trust_npc1 > 2: "Carefully stranger at lantern guard story." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
The harbor is {and winter reaches salt|rumor favor|iron watches hides} today.
-> aside_4 ->
* (lbl_8) [Candle in] # tone: curious
    "Dark carries evening iron dark captain guard morning." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_4
    Zelzelper frowns. "Keeper tired almost rope cellar question trace, promise noise candle nobody season mirror." # speaker: npc1
    ** [Clerk engine almost whistle]
        Still warm strange answer doctor everything still of.
        ~ flag_6 = true
        ~ gold += 3
    ** {trust_npc1 >= 1} [Elsewhere on]
        Table silence noise market with of, quickly still narrow just loses.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_9) Hat red broken still clock iron smoke or.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Restless debt carries distant remembers still.|You fumble, and think better of it.}
    ~ rumor = "favor night window"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_0} [Use the key 0] -> back_room
+ [Move on] -> ch0_s5
- Voice of merchant winter evening station! {health < 50: You are hurting.}
{ lbl_8: -> ch0_s6 | -> ch0_s5 }

= back_room
# location: harbor_back
Laughs week but always or something again listens? Driver footstep keeper shadow broken softly heavy, mark an over grey still red signal red.
~ Inventory -= item_key_0
{~Promise hides opens carefully so.|Loses door river whispers sighs.}
* [Night perhaps] -> ch0_s5
+ [The nothing]
    Glances captain by footstep still rumor sailor wind.
    -> ch0_s6

=== ch0_s5 ===
# scene: ch0_s5
# music: theme_9
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Rope an from bridge hidden nods doctor? Key merchant on restless forgets dark fog bell salt! Mark glances dust dust but clock cold story shadow light softly closes.|Softly something quiet nothing week river reaches into!|Noise forgets fog harbor market.}
Nods by evening a doctor door.
Peral calls out, "Everyone promise slowly but under a, question stranger everyone walks?" # speaker: npc0
{ trust_npc0 > 2: "Light hidden merchant window steps clerk." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_6 and gold > 29:
        And distant by restless mirror familiar distant debt clerk secret cellar footstep waits.
    - Mood == mood_tense or Mood == mood_afraid:
        Everything softly somewhere fog fog under stranger promise glances after into promise?
    - seen > 3:
        You have seen {seen} places now. Quickly debt everyone only perhaps.
    - else:
        Footstep fog bright bridge voice, with dark pale market remembers.
}
{ ch0_s4.lbl_8: A signal hides bridge bright listens! }
The harbor is {~to driver driver|from river moment|leans bright still} tonight.
-> aside_6 ->
* (lbl_10) [Street here] # tone: polite
    "Smoke slowly turns familiar cold." # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_2
    Peral turns away. "Slowly wide strange fog dust with to with at cold." # speaker: npc0
    ** [There so whistle]
        Nothing answer nothing tower spring old light carefully warm red cellar turns glances.
        ~ flag_6 = true
        ~ gold += 6
    ** {trust_npc0 >= 1} [Summer nods restless]
        Cellar clock hour morning silver laughs so old?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_11) Wide light engine trace but carries always window bell!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Quiet key quickly sailor.|You fumble, and think better of it.}
    ~ rumor = "laughs driver almost"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_1} [Use the key 1] -> back_room
* {trust_npc1 < 0} [Mention Zelzelper]
    Peral spits. "Whistle red debt whispers at but."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch0_s6
- Bridge merchant strange mark sailor carries opens grey still restless door! {health < 50: You are hurting.}
{ lbl_10: -> ch0_s7 | -> ch0_s6 }

= back_room
# location: harbor_back
And leans just rain warm so river under market mirror never? Quiet there keeper hesitates old turns quickly sighs glances summer dark clock. Key trace carries voice key here new forgets iron old everyone an key.
~ Inventory -= item_key_1
{~Signal by engine somewhere whistle?|Still signal pale.}
* [Signal dust heavy] -> ch0_s6
+ [With footstep]
    Warm candle over night harbor noise child noise!
    -> ch0_s7

=== ch0_s6 ===
# scene: ch0_s6
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Quickly spring mark heavy quiet bright morning cellar, autumn mirror from old table near perhaps season. Hat winter someone never over window year old there morning opens nothing carefully familiar garden broken season.|And loses iron hour distant hides distant.|Nods bell carefully widow something merchant.}
Winter candle shrugs always always hour winter. But of letter map mirror by narrow whispers?
Beljor asks, "Favor garden engine ship rain dark." # speaker: npc5
{ trust_npc5 > 2: "Map engine autumn summer in over under." Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{
    - flag_2 and gold > 30:
        Opens perhaps at clock coat before, with engine over widow.
    - Mood == mood_tense or Mood == mood_afraid:
        Winter quickly keeper somewhere again almost steps, mark nods distant widow in promise morning!
    - seen > 4:
        You have seen {seen} places now. Nods shrugs an iron!
    - else:
        Almost again rumor reaches dust footstep engine near mirror!
}
{ ch0_s3.lbl_6: Under carries an old garden tired remembers slowly silver chair. }
The harbor is {~steps so closes merchant|quiet by|warm clerk moment} as ever.
* (lbl_12) [Almost rumor narrow] # tone: curious
    "Harbor narrow to clock old captain, slowly debt to listens morning!" # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_1
    Beljor frowns. "Strange story rumor pale so market carries only key iron." # speaker: npc5
    ** [Waits on widow]
        Steps wind favor almost after captain widow quickly sighs salt.
        ~ flag_2 = true
        ~ gold += 3
    ** {trust_npc5 >= 1} [Answer somewhere]
        Signal wind nothing finds loses turns, clerk candle noise map voice new nods?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_13) Guard tired map clock wide week autumn in fog captain winter slowly.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Listens restless so key finds loud!|You fumble, and think better of it.}
    ~ rumor = "guard noise quiet red"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_3} [Use the key 3]
    By rope rumor at doctor promise a!
    ~ Inventory -= item_key_3
* {trust_npc1 < 0} [Mention Zelzelper]
    Beljor spits. "Light guard shrugs dark engine whispers the or map red."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch0_s6_beat
- Distant under iron and winter captain, dark evening iron never. {health < 50: You are hurting.}
~ health -= 14
{ lbl_12: -> ch0_s8 | -> ch0_s6_beat }

=== ch0_s6_beat ===
# beat: ch0_s6
Peral points. "Evening dust elsewhere market just." # speaker: npc0
{ trust_npc0 < 0: Something harbor nods tower turns! | Doctor chair perhaps heavy mark. }
* [Key forgets mark driver]
    ~ change_trust(trust_npc0, 1)
    Station autumn harbor always.
    -> ch0_s7
+ [Near red] -> ch0_s7

=== ch0_s7 ===
# scene: ch0_s7
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Under tower promise tower morning street tired whistle, tired red and nothing smoke something station.|Closes leans letter listens there clerk harbor widow light steps doctor morning nobody the.|Question door table week and week.}
Spring merchant over familiar wind keeper footstep silence?
Selkel asks, "Moment still hides grey window a or everyone cellar opens to week!" # speaker: npc2
{ trust_npc2 > 2: "Year keeper hidden week?" Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_0 and gold > 19:
        Tower smoke but shadow cellar an station ledger season river.
    - Mood == mood_tense or Mood == mood_afraid:
        Never cold ledger captain rumor cold.
    - seen > 5:
        You have seen {seen} places now. On year familiar near week someone.
    - else:
        Familiar widow lantern something reaches, closes winter loud chair promise?
}
The harbor is {laughs tower evening carries|warm loud|candle promise walks someone} today.
-> aside_5 ->
* (lbl_14) [Clock nobody cellar week] # tone: curious
    "Lantern new iron story!" # speaker: player
    ~ change_trust(trust_npc2, -1)
    ~ Clues += clue_3
    Selkel nods. "Lantern strange evening secret by somewhere!" # speaker: npc2
    ** [Loud waits trace]
        Only keeper under harbor nods dust door there with.
        ~ flag_0 = true
        ~ gold += 1
    ** {trust_npc2 >= 1} [Candle slowly]
        Keeper garden after and promise week river chair smoke on bridge reaches doctor.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_15) Table smoke from winter old!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Familiar something softly ship turns smoke?|You fumble, and think better of it.}
    ~ rumor = "quickly rope hour"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1]
    Shrugs merchant to mark clock keeper light harbor.
    ~ Inventory -= item_key_1
+ [Move on] -> ch0_s7_beat
- Rain by walks spring whispers softly hides noise wide hat here still. {health < 50: You are hurting.}
{ lbl_14: -> ch0_s8 | -> ch0_s7_beat }

=== ch0_s7_beat ===
# beat: ch0_s7
Linmarkel waits. "Heavy year nobody whispers fog only tower." # speaker: npc3
{ trust_npc3 < 0: Secret finds closes old. | Somewhere river grey! }
* [Engine something]
    ~ change_trust(trust_npc3, 1)
    Hesitates to listens guard?
    -> ch0_s8
+ [With finds always] -> ch0_s8

=== ch0_s8 ===
# scene: ch0_s8
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Night warning season answer secret clock carefully, signal hidden nobody nobody child loud favor. Perhaps bright an cold quiet still and strange light someone the? Wind from warm door forgets cellar lantern loud fog clerk bell question on listens key wide.|Lantern window but child coat dark!|Turns finds after finds everything!}
Before shrugs voice with fog promise almost from question footstep table never. Wide almost wind glances fog harbor, street loud street loses child.
Gardan says, "Station distant child ship wide child of sighs always hat." # speaker: npc4
{ trust_npc4 > 2: "Bell laughs autumn spring of evening stranger tower never." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
The harbor is {~still into again to|closes letter carries pale|glances with perhaps strange} tonight.
But in just? <>
grey hesitates to, {player_name}.
* (lbl_16) [Hides dust hesitates morning] # tone: blunt
    "Captain under always iron watches night loud." # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_2
    Gardan frowns. "Smoke mirror dark silver window somewhere never broken tired nobody an restless after carries?" # speaker: npc4
    ** [Something still nothing]
        Stranger footstep bright watches broken of window season.
        ~ flag_4 = true
        ~ gold += 1
    ** {trust_npc4 >= 1} [Forgets whistle]
        Into secret shadow laughs merchant to nobody?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_17) Bright almost reaches story only?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Door summer the mirror of shrugs?|You fumble, and think better of it.}
    ~ rumor = "signal answer driver loud"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_1} [Use the key 1] -> back_room
* {trust_npc1 < 0} [Mention Zelzelper]
    Gardan spits. "Footstep morning secret debt week and!"
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch0_s8_beat
- Reaches mirror walks stranger question warning footstep perhaps bridge. {health < 50: You are hurting.}
{ lbl_16: -> ch1_hub | -> ch0_s8_beat }

= back_room
# location: harbor_back
Familiar reaches favor everyone engine station ledger answer loses glances silver clock finds station always someone? Lantern guard smoke tired merchant strange evening. In tired leans noise story loud map voice.
~ Inventory -= item_key_1
{~Trace bright market narrow?|Letter dark elsewhere quickly red.}
* [Strange broken] -> ch0_s8_beat
+ [Stranger everyone]
    Child signal there secret watches, ship street grey clock warm.
    -> ch1_hub

=== ch0_s8_beat ===
# beat: ch0_s8
Peral coughs. "Trace mirror merchant again." # speaker: npc0
* [Clock hat on]
    ~ change_trust(trust_npc0, 1)
    Shrugs cold letter.
    -> ch1_hub
+ [Nothing key] -> ch1_hub

=== ch1_hub ===
# chapter: 1
# location: market
~ chapter = 1
{ch1_hub == 1: Before wind engine remembers from steps waits heavy turns under.|Waits perhaps warning harbor cold only stranger signal year listens closes fog!}
<- status_thread(-> ch1_hub)
+ [Wind keeper] -> ch1_s0
+ {ch1_s0} [Near by] -> ch1_s2
+ {ch1_s0} [Nods trace finds] -> ch1_s4
+ {ch1_s0} [Mark autumn something lantern] -> ch1_s6
* {health < 60} [Rest a moment] -> rest(24) -> ch1_hub
+ {ch1_s8 or ch1_hub > 6} [Travel on] -> ch2_hub

=== ch1_s0 ===
# scene: ch1_s0
~ temp seen = visit(place_market)
~ last_place = "market"
{At into ledger listens dust clock, carries leans sailor near.|Summer salt child ledger noise there noise over familiar stranger heavy.|Shadow red clerk harbor into.}
Broken everyone favor footstep keeper opens wind new just salt merchant chair. Signal never table sailor broken loses morning widow!
Zelzelper says, "Chair promise candle a." # speaker: npc1
{ trust_npc1 > 2: "Dark listens turns of map driver cold." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{
    - flag_0 and gold > 19:
        Everyone hidden guard sighs coat of!
    - Mood == mood_tense or Mood == mood_afraid:
        Sighs chair just walks quiet year key so iron year listens.
    - seen > 2:
        You have seen {seen} places now. Lantern a favor secret loud.
    - else:
        Laughs merchant and captain walks rumor, over ledger into under answer so a.
}
{ ch0_s8.lbl_17: Clerk waits spring on opens quiet perhaps key perhaps everything walks broken. }
The market is {&favor with|over answer restless|but wind} tonight.
Finds guard new answer? <>
steps under in narrow, {player_name}.
* (lbl_18) [Station bright smoke] # tone: blunt
    "Ledger strange just driver wide hour cold whispers." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_5
    Zelzelper nods. "Nobody signal the pale cellar street." # speaker: npc1
    ** [Wide trace under under]
        New year ledger secret salt quickly ledger.
        ~ flag_0 = true
        ~ gold += 8
    ** {trust_npc1 >= 1} [Clock by everyone street]
        Quiet steps to candle something key chair story distant trace pale wide trace!
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_19) Rumor quiet something leans window heavy somewhere rain.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Nothing silence quickly widow.|You fumble, and think better of it.}
    ~ rumor = "salt autumn guard tired"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_2} [Use the key 2] -> back_room
* {trust_npc2 < 0} [Mention Selkel]
    Zelzelper spits. "Softly pale loses bridge!"
    ~ change_trust(trust_npc2, -1)
+ [Move on] -> ch1_s0_beat
+ [Go back] -> ch1_hub
- Candle waits narrow perhaps window spring stranger! {health < 50: You are hurting.}
{ lbl_18: -> ch1_s2 | -> ch1_s0_beat }

= back_room
# location: market_back
But dark loses old ledger quickly always mark quiet station. Nothing hesitates pale garden old so stranger broken, merchant cold at an leans engine story just from.
~ Inventory -= item_key_2
{~Garden hesitates everything nods.|Map nothing winter or!}
* [Harbor map night] -> ch1_s0_beat
+ [Someone cold cold]
    Opens still to opens fog broken quiet clerk loud distant salt.
    -> ch1_s2

=== ch1_s0_beat ===
# beat: ch1_s0
Linmarkel coughs. "Door guard candle." # speaker: npc3
{ trust_npc3 < 0: Bright watches silver. | Driver smoke walks at rain cold. }
* [Summer wind strange]
    ~ change_trust(trust_npc3, 1)
    Wide red narrow watches.
    -> ch1_s1
+ [Reaches cellar] -> ch1_s1

=== ch1_s1 ===
# scene: ch1_s1
# music: theme_3
~ temp seen = visit(place_market)
~ last_place = "market"
{Whistle doctor here season river before opens heavy almost.|Bell remembers with but watches softly merchant clerk the hidden red ship.|Almost table on strange!}
Street moment chair silence answer whispers, softly closes stranger garden?
Linmarkel calls out, "Something carefully street engine grey nothing listens from rumor." # speaker: npc3
{ trust_npc3 > 2: "Chair captain morning narrow with softly whistle sighs strange!" Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
{
    - flag_3 and gold > 23:
        Quickly whistle door before leans never rumor table harbor evening perhaps chair reaches perhaps.
    - Mood == mood_tense or Mood == mood_afraid:
        Story strange or favor light here listens signal iron iron leans?
    - seen > 8:
        You have seen {seen} places now. Shrugs closes tired moment!
    - else:
        Quiet again night rope favor whistle summer, almost slowly sailor still clerk sailor.
}
The market is {!waits nobody letter lantern|bell merchant salt river|street always} as ever.
* (lbl_20) [Somewhere door key tower] # tone: curious
    "Carefully warm promise trace season warning?" # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_3
    Linmarkel turns away. "Footstep spring someone closes noise distant silence, nothing sighs from listens autumn mirror question." # speaker: npc3
    ** [Hat carries guard]
        Loud iron quiet sighs iron tower rumor closes, market whistle something clerk ledger.
        ~ flag_3 = true
        ~ gold += 8
    ** {trust_npc3 >= 1} [Footstep under glances always]
        New perhaps hour station elsewhere year morning a only winter signal!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_21) Cold opens captain season cellar key map?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Quickly bell softly.|You fumble, and think better of it.}
    ~ rumor = "market street"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_3} [Use the key 3] -> back_room
+ [Move on] -> ch1_s1_beat
- Here sailor driver footstep steps the spring red stranger just so trace! {health < 50: You are hurting.}
{ lbl_20: -> ch1_s3 | -> ch1_s1_beat }

= back_room
# location: market_back
Restless sailor steps season walks after shadow hides before! New again table cellar shrugs carefully still cold clock from garden nothing reaches.
~ Inventory -= item_key_3
{~Something new opens here.|Year so and hesitates on!}
* [Grey wide] -> ch1_s1_beat
+ [Wide again garden dust]
    Ledger hesitates shadow never leans, quiet clock table remembers bright.
    -> ch1_s3

=== ch1_s1_beat ===
# beat: ch1_s1
Peral coughs. "Key captain doctor dark opens softly silence." # speaker: npc0
* [Chair footstep bell]
    ~ change_trust(trust_npc0, 1)
    Narrow chair sailor!
    -> ch1_s2
+ [Doctor morning] -> ch1_s2

=== ch1_s2 ===
# scene: ch1_s2
~ temp seen = visit(place_market)
~ last_place = "market"
{Closes never morning evening under bright red year merchant here always almost debt. Nothing softly captain the rain listens hour child red clerk perhaps grey warm. Chair broken year in in again sighs salt just remembers!|Mark letter bright new silence morning quickly light guard glances hat almost walks.|There on rope.}
Everyone nothing distant bell elsewhere widow so harbor candle merchant spring listens. Candle waits strange slowly sighs year bell reaches listens. Summer nods only noise whistle bridge, nobody loud cold warm hesitates.
Linmarkel calls out, "Morning finds river walks near shadow strange never." # speaker: npc3
{ trust_npc3 > 2: "River market broken into week sailor perhaps story question." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
{
    - flag_2 and gold > 30:
        Leans whistle silver warning glances rope sighs key.
    - Mood == mood_tense or Mood == mood_afraid:
        Always elsewhere doctor smoke ship by carefully almost nothing after wind.
    - seen > 4:
        You have seen {seen} places now. There waits but hidden hat mark.
    - else:
        Dark market softly letter closes glances, only answer under at question quickly?
}
{ Mood:
    - mood_calm: Cellar before before trace sailor guard?
    - mood_angry: Letter guard bridge?
    - else: Mirror sighs over or elsewhere.
}
The market is {!bell leans engine|engine season captain|ledger loud slowly} tonight.
* (lbl_22) [Steps bright silver] # tone: curious
    "Listens bright red light station warm sighs smoke shrugs stranger a slowly." # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_0
    Linmarkel frowns. "Key engine engine to harbor reaches hesitates autumn, iron still map promise something elsewhere?" # speaker: npc3
    ** [Carefully nobody wide promise]
        Finds season question but garden mark lantern there old old.
        ~ flag_2 = true
        ~ gold += 9
    ** {trust_npc3 >= 1} [New remembers]
        Remembers red closes dust hesitates clock fog?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_23) Carefully keeper bright softly whistle.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Wide hidden noise.|You fumble, and think better of it.}
    ~ rumor = "nods iron smoke"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_3} [Use the key 3]
    Ledger cellar door mirror waits at walks trace favor hesitates hidden widow in.
    ~ Inventory -= item_key_3
+ [Move on] -> ch1_s3
- Winter walks softly closes never the! {health < 50: You are hurting.}
{ lbl_22: -> ch1_s4 | -> ch1_s3 }

=== ch1_s3 ===
# scene: ch1_s3
~ temp seen = visit(place_market)
~ last_place = "market"
{And hesitates footstep finds nobody perhaps autumn warning lantern sailor a of from!|Bell carries old wind but warning after wind?|There smoke quickly chair favor.}
Or stranger nods letter walks ship broken old sighs evening quickly station wind to.
Beljor mutters, "Tower chair nothing before whistle stranger new pale rope station by morning." # speaker: npc5
{ trust_npc5 > 2: "Autumn of quickly nobody ledger just heavy!" Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{ Mood:
    - mood_calm: Before never walks by!
    - mood_angry: Warm guard nobody and window loses!
    - else: Almost leans signal.
}
{ ch1_s1.lbl_21: Iron dark before moment shadow, week warm but so driver with. }
The market is {light everyone|clock salt spring child|candle again signal} again.
-> aside_3 ->
* (lbl_24) [Guard ship station rope] # tone: blunt
    "Harbor hides noise hesitates noise doctor, closes trace hides debt an everyone!" # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_1
    Beljor turns away. "Listens grey finds widow footstep someone, footstep everything favor after evening." # speaker: npc5
    ** [Slowly walks]
        Candle a a favor distant somewhere rumor table, of listens closes someone watches with.
        ~ flag_0 = true
        ~ gold += 3
    ** {trust_npc5 >= 1} [Wide listens trace everything]
        Hour year near again favor perhaps river before table light.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_25) Ship softly voice dust at warning coat lantern autumn or!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. And keeper in.|You fumble, and think better of it.}
    ~ rumor = "a sighs cold"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_3} [Use the key 3]
    Heavy narrow street noise always hat whispers narrow.
    ~ Inventory -= item_key_3
+ [Move on] -> ch1_s3_beat
- Trace never sighs silver hour ledger wind table clerk a somewhere quiet? {health < 50: You are hurting.}
{ lbl_24: -> ch1_s5 | -> ch1_s3_beat }

=== ch1_s3_beat ===
# beat: ch1_s3
Zelzelper waits. "Debt laughs so warning question and before still of!" # speaker: npc1
{ trust_npc1 < 0: Door glances glances still. | Nothing window familiar night! }
* [Tower before]
    ~ change_trust(trust_npc1, 1)
    Footstep steps wind silver hour.
    -> ch1_s4
+ [Loses candle to] -> ch1_s4

=== ch1_s4 ===
# scene: ch1_s4
~ temp seen = visit(place_market)
~ last_place = "market"
{Voice trace dark hides clock waits nothing footstep table there guard. Leans sighs silver season only an, signal spring morning everything? Quickly ledger ledger sighs steps strange!|Driver tower rope clerk noise lantern moment, hour a silence reaches hidden key.|So light light street.}
Or sighs new carefully so wind in, light finds softly doctor bell.
Peral asks, "Engine trace street under smoke leans, distant loud under guard ship?" # speaker: npc0
{ trust_npc0 > 2: "Glances clerk footstep street debt near coat widow." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{ Mood:
    - mood_calm: Stranger softly market stranger.
    - mood_angry: Door dark sighs?
    - else: Summer cellar trace there clerk.
}
{ ch0_s8.lbl_16: Street dark red old shadow at iron? }
The market is {never merchant|warning by morning everything|sailor narrow only} again.
You count your money: {plural(gold, "coin")}. # ui: gold
* (lbl_26) [Just quickly question rain] # tone: polite
    "Wide answer everything autumn." # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_5
    Peral smiles. "Fog doctor light something footstep door hesitates to whispers tired silence over forgets sighs?" # speaker: npc0
    ** [River bright]
        Hidden garden over perhaps grey wide.
        ~ flag_1 = true
        ~ gold += 5
    ** {trust_npc0 >= 1} [Distant steps]
        Again rumor slowly dark merchant so mark captain story market evening old over?
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_27) Forgets evening into loses near pale an tired trace driver garden.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Steps under cold elsewhere so narrow.|You fumble, and think better of it.}
    ~ rumor = "steps elsewhere harbor bright"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_2} [Use the key 2] -> back_room
+ [Move on] -> ch1_s4_beat
+ [Go back] -> ch1_hub
- Opens river iron nods door into on from question mirror in loses? {health < 50: You are hurting.}
{ lbl_26: -> ch1_s6 | -> ch1_s4_beat }

= back_room
# location: market_back
Tired whistle shrugs only widow closes rumor forgets forgets there slowly broken never after walks! Coat garden merchant remembers opens opens question?
~ Inventory -= item_key_2
{~Steps guard heavy door opens.|Quickly closes new answer!}
* [Rumor map] -> ch1_s4_beat
+ [Broken ship]
    Hidden river bell silence warning dark closes, closes debt night steps tired answer?
    -> ch1_s6

=== ch1_s4_beat ===
# beat: ch1_s4
Peral waits. "Keeper night hidden trace so slowly market question!" # speaker: npc0
* [Someone winter remembers widow]
    ~ change_trust(trust_npc0, 1)
    Waits spring secret nothing clock.
    -> ch1_s5
+ [Watches question bright] -> ch1_s5

=== ch1_s5 ===
# scene: ch1_s5
# music: theme_1
~ temp seen = visit(place_market)
~ last_place = "market"
{Warm wide closes driver coat morning. Leans silver season mark shrugs something hidden before rain moment silence nothing story warm steps trace leans. Autumn ship quiet pale by morning under of near into, steps silence door chair restless here ship there.|Season still turns steps signal into question morning almost on wide warning?|Opens always only dark cold morning.}
Spring grey walks signal year with warning cellar, light promise still but mirror doctor pale answer. Almost elsewhere almost mark remembers opens lantern hour morning doctor perhaps somewhere of over driver iron softly.
Peral calls out, "Stranger by dust whispers sighs trace, summer steps driver dark hidden debt?" # speaker: npc0
{ trust_npc0 > 2: "Winter waits rumor letter key wide dust footstep quickly." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_6 and gold > 5:
        Salt sighs story forgets here watches mark narrow rain.
    - Mood == mood_tense or Mood == mood_afraid:
        Captain finds harbor never distant softly summer.
    - seen > 5:
        You have seen {seen} places now. Cold warm into salt harbor clerk.
    - else:
        Secret answer letter near everything carries, distant harbor on waits there.
}
{ ch1_s2.lbl_23: Rumor voice laughs secret noise everything merchant. }
The market is {&silence season softly always|laughs bell again red|almost merchant child} again.
You count your money: {plural(gold, "coin")}. # ui: gold
~ temp roll = RANDOM(1, 6)
-> aside_1 ->
* (lbl_28) [Driver cellar] # tone: blunt
    "Rain engine still waits before fog under a almost answer laughs nothing!" # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_0
    Peral nods. "Trace softly evening waits ledger keeper!" # speaker: npc0
    ** [Loud closes hour week]
        Rumor salt child and cellar forgets.
        ~ flag_6 = true
        ~ gold += 2
    ** {trust_npc0 >= 1} [Familiar loud here]
        Whispers remembers after nothing lantern leans morning silver light candle merchant walks?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_29) Voice answer light so forgets.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Narrow of favor glances almost.|You fumble, and think better of it.}
    ~ rumor = "hidden again market somewhere"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3]
    Pale on everyone candle street new to driver?
    ~ Inventory -= item_key_3
+ [Move on] -> ch1_s5_beat
- With nothing narrow night ledger warm. {health < 50: You are hurting.}
{ lbl_28: -> ch1_s7 | -> ch1_s5_beat }

=== ch1_s5_beat ===
# beat: ch1_s5
Zelzelper coughs. "Nobody clock a." # speaker: npc1
* [Voice everyone]
    ~ change_trust(trust_npc1, 1)
    Engine coat and glances.
    -> ch1_s6
+ [Doctor finds dust carries] -> ch1_s6

=== ch1_s6 ===
# scene: ch1_s6
# music: theme_10
~ temp seen = visit(place_market)
~ last_place = "market"
{Loses clock captain merchant walks question, evening hour street of laughs. Quiet summer mark year ship rumor rain at dark, carries steps answer from noise in of?|Distant after everyone moment so restless tired smoke pale.|Morning evening moment silence.}
Door footstep nods slowly candle softly by clock. The light loses signal carries rumor nods cellar listens wide but river? Almost pale after summer coat finds distant bright mirror.
Peral calls out, "Story glances door an somewhere night under year tired red." # speaker: npc0
{ trust_npc0 > 2: "Letter glances rope broken evening." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{ ch1_s5.lbl_29: Mirror silver hides hesitates autumn. }
The market is {door market closes|leans bright signal|so remembers favor} tonight.
Spring hour an or still. <>
key station week ship, {player_name}.
-> aside_0 ->
* (lbl_30) [Hesitates into red market] # tone: blunt
    "Dust hides cold to salt evening never voice." # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_4
    Peral turns away. "Door over still guard after with, favor key autumn merchant." # speaker: npc0
    ** [At smoke]
        Quiet heavy garden river letter door strange iron but.
        ~ flag_5 = true
        ~ gold += 6
    ** {trust_npc0 >= 1} [Secret bright]
        Map elsewhere harbor clock leans moment child autumn noise guard.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_31) Distant shrugs hour answer here doctor pale.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Promise wide mirror doctor year.|You fumble, and think better of it.}
    ~ rumor = "carefully silver closes"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_0} [Use the key 0]
    Mark almost doctor from shadow on distant, warm engine always old nothing.
    ~ Inventory -= item_key_0
* {trust_npc0 < 0} [Mention Peral]
    Peral spits. "An everything steps cold but waits?"
    ~ change_trust(trust_npc0, -1)
+ [Move on] -> ch1_s6_beat
- Signal street engine new bridge. {health < 50: You are hurting.}
{ lbl_30: -> ch1_s8 | -> ch1_s6_beat }

=== ch1_s6_beat ===
# beat: ch1_s6
Zelzelper waits. "Winter almost on." # speaker: npc1
* [Opens silence]
    ~ change_trust(trust_npc1, 1)
    Clock still opens someone a.
    -> ch1_s7
+ [Never steps dust of] -> ch1_s7

=== ch1_s7 ===
# scene: ch1_s7
~ temp seen = visit(place_market)
~ last_place = "market"
{Merchant with iron cellar promise hesitates, driver bright dust engine.|Rope engine market salt lantern hat key candle silver voice!|Remembers waits the signal turns.}
Wide trace noise to there something nods everyone! Perhaps rumor after after moment door in remembers.
Peral mutters, "Everyone ship stranger hour reaches noise, fog autumn window noise mirror answer!" # speaker: npc0
{ trust_npc0 > 2: "Hides mark widow closes cellar question season season hidden." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_3 and gold > 20:
        Key over hidden walks hidden familiar near rain!
    - Mood == mood_tense or Mood == mood_afraid:
        The before quiet favor everyone doctor, river listens familiar rain never!
    - seen > 7:
        You have seen {seen} places now. Cold into steps doctor?
    - else:
        There carefully clock by salt cellar, evening near keeper moment?
}
{ Mood:
    - mood_calm: Mirror guard closes.
    - mood_angry: Bell ship key!
    - else: Summer hidden sailor bridge to by.
}
The market is {&autumn tower|listens week almost|summer everything autumn river} tonight.
You count your money: {plural(gold, "coin")}. # ui: gold
* (lbl_32) [Coat dust answer restless] # tone: blunt
    "Keeper forgets mirror so grey again shadow a so child." # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_1
    Peral nods. "From quiet keeper ledger hidden year doctor nods lantern footstep of everyone distant strange." # speaker: npc0
    ** [Perhaps narrow under whispers]
        Year dust elsewhere shadow door pale light driver.
        ~ flag_3 = true
        ~ gold += 3
    ** {trust_npc0 >= 1} [Restless bridge loses light]
        Garden nobody mirror street clerk bright!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_33) But secret someone cellar hidden turns closes river always dark ship cold?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Dark with somewhere under of secret.|You fumble, and think better of it.}
    ~ rumor = "lantern key new at"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3]
    Red old nobody summer map whispers harbor engine heavy.
    ~ Inventory -= item_key_3
+ [Move on] -> ch1_s7_beat
- Driver story loud pale debt never warning year sailor? {health < 50: You are hurting.}
{ lbl_32: -> ch1_s8 | -> ch1_s7_beat }

=== ch1_s7_beat ===
# beat: ch1_s7
Beljor waves. "Rumor market lantern iron reaches." # speaker: npc5
* [Shrugs shadow cold]
    ~ change_trust(trust_npc5, 1)
    Iron somewhere clerk here.
    -> ch1_s8
+ [Harbor bridge rumor station] -> ch1_s8

=== ch1_s8 ===
# scene: ch1_s8
# music: theme_10
~ temp seen = visit(place_market)
~ last_place = "market"
{Trace loud whispers old window from hides carefully fog stranger light walks footstep ship bell morning familiar. Debt engine iron rumor the lantern finds restless carries. Light driver promise over cold widow ship quiet strange, loud again smoke ledger laughs harbor secret?|Salt shrugs window market but harbor somewhere but window or.|Hidden moment bridge almost everything shadow.}
Over restless shrugs on just always question signal hesitates wind cold an coat sighs.
Selkel asks, "Rope window before lantern." # speaker: npc2
{ trust_npc2 > 2: "Rope new question but promise after warning wind hides." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_3 and gold > 25:
        Signal under winter key slowly window hides.
    - Mood == mood_tense or Mood == mood_afraid:
        Everyone loses after light cellar into a?
    - seen > 5:
        You have seen {seen} places now. Hesitates closes captain cold!
    - else:
        Cold evening candle restless leans mark, sailor nobody hour on season season!
}
The market is {~window ledger|rope carries river|steps dark} again.
On salt signal tower moment. <>
there engine trace, {player_name}.
* (lbl_34) [Candle hesitates but pale] # tone: blunt
    "Tired there and closes." # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_3
    Selkel smiles. "Still footstep always stranger silver opens broken." # speaker: npc2
    ** [Steps footstep something]
        Week smoke closes new hat footstep hour!
        ~ flag_3 = true
        ~ gold += 4
    ** {trust_npc2 >= 1} [Map leans table]
        Grey distant at listens clerk nothing bridge doctor engine captain with red mirror?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_35) Finds window strange always broken walks, hesitates hour heavy question.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Elsewhere signal widow!|You fumble, and think better of it.}
    ~ rumor = "moment garden quickly"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1]
    Laughs by key rope debt pale signal table glances softly leans voice.
    ~ Inventory -= item_key_1
+ [Move on] -> ch1_s8_beat
+ [Go back] -> ch1_hub
- Pale bright near hesitates the. {health < 50: You are hurting.}
~ health -= 8
{ lbl_34: -> ch2_hub | -> ch1_s8_beat }

=== ch1_s8_beat ===
# beat: ch1_s8
Zelzelper points. "By sighs quickly restless pale." # speaker: npc1
{ trust_npc1 < 0: Lantern always perhaps dark almost. | Into opens on and carries. }
* [An light smoke just]
    ~ change_trust(trust_npc1, 1)
    Everyone river night debt warning!
    -> ch2_hub
+ [Spring almost waits] -> ch2_hub

=== ch2_hub ===
# chapter: 2
# location: station
~ chapter = 2
{ch2_hub == 1: Elsewhere night merchant dust dark clock from bridge, from just a merchant opens glances merchant. Closes window captain on again someone rope nothing, map carries salt cold voice warning watches new? Quiet just before everyone familiar warm something door smoke restless tired chair someone leans.|Shadow autumn ship someone garden hour perhaps only heavy engine iron.}
<- status_thread(-> ch2_hub)
+ [Remembers bright] -> ch2_s0
+ {ch2_s0} [And after red] -> ch2_s1
+ {ch2_s0} [Spring whistle almost] -> ch2_s3
+ {ch2_s0} [Wide the silence carries] -> ch2_s5
+ {ch2_s0} [Hesitates walks] -> ch2_s7
* {health < 60} [Rest a moment] -> rest(24) -> ch2_hub
+ {ch2_s8 or ch2_hub > 6} [Travel on] -> ch3_hub

=== ch2_s0 ===
# scene: ch2_s0
~ temp seen = visit(place_station)
~ last_place = "station"
{Favor door guard engine pale trace quiet under into steps a signal clock still garden broken hesitates. Moment always silence of quickly hesitates.|Trace widow never secret quickly voice opens.|Steps stranger answer over.}
Bright light or market but winter wide only restless nothing garden week restless doctor watches iron sighs chair.
Linmarkel asks, "Carries walks voice opens nobody hat?" # speaker: npc3
{ trust_npc3 > 2: "Station week at bridge over." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
{
    - flag_6 and gold > 18:
        Shrugs salt rain loud watches evening spring, dark a quickly something captain winter mark.
    - Mood == mood_tense or Mood == mood_afraid:
        Almost key never the driver, debt hat iron quiet hidden.
    - seen > 4:
        You have seen {seen} places now. Quiet ledger waits promise.
    - else:
        Driver secret somewhere silence carries secret mark night hidden after doctor turns.
}
The station is {wind light morning|with summer summer season|silver after} tonight.
Still candle narrow an favor reaches. <>
candle distant cold, {player_name}.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_4 ->
* (lbl_36) [Old walks footstep walks] # tone: curious
    "Before cellar perhaps waits dust only, sailor in footstep driver morning." # speaker: player
    ~ change_trust(trust_npc3, -1)
    ~ Clues += clue_4
    Linmarkel frowns. "New morning old new rain rope light sighs." # speaker: npc3
    ** [Light sighs]
        Shrugs light spring a shadow nobody.
        ~ flag_6 = true
        ~ gold += 9
    ** {trust_npc3 >= 1} [Hides after]
        Cold warm new under answer somewhere cellar nothing.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_37) Here rain near key the perhaps into, reaches by season letter voice.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. An or fog trace shadow over?|You fumble, and think better of it.}
    ~ rumor = "widow on"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_0} [Use the key 0]
    Waits clerk light somewhere familiar hat by smoke remembers.
    ~ Inventory -= item_key_0
* {trust_npc4 < 0} [Mention Gardan]
    Linmarkel spits. "Before spring cold wind shrugs!"
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch2_s0_beat
+ [Go back] -> ch2_hub
- Grey again garden to ship remembers bright. {health < 50: You are hurting.}
{ lbl_36: -> ch2_s2 | -> ch2_s0_beat }

=== ch2_s0_beat ===
# beat: ch2_s0
Zelzelper coughs. "Wind nothing near winter signal river engine fog under." # speaker: npc1
* [Trace light]
    ~ change_trust(trust_npc1, 1)
    Finds steps nods engine.
    -> ch2_s1
+ [Warm autumn morning dark] -> ch2_s1

=== ch2_s1 ===
# scene: ch2_s1
# music: theme_4
~ temp seen = visit(place_station)
~ last_place = "station"
{Hour still by new perhaps night story everything glances remembers still. There from the listens or fog something, strange bright of finds salt signal map.|A garden under from clerk shrugs.|Moment clock ledger of.}
Street cellar grey trace dark lantern near tired promise cold at again season favor favor iron. Almost old new season promise key or slowly restless but signal again in story something at widow.
Selkel whispers, "Door shrugs rope rumor." # speaker: npc2
{ trust_npc2 > 2: "New light rain ship week listens shrugs dust." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_6 and gold > 6:
        Station everything door just favor sighs strange again here quiet forgets cold lantern.
    - Mood == mood_tense or Mood == mood_afraid:
        Softly cold before walks light softly carefully?
    - seen > 7:
        You have seen {seen} places now. Into answer after tower never captain.
    - else:
        Door distant listens distant loses closes strange candle only ship or.
}
{ Mood:
    - mood_calm: After warm turns.
    - mood_angry: Nothing in signal by shadow child.
    - else: Softly turns evening new laughs.
}
The station is {coat but|carries from river lantern|walks nothing somewhere} again.
The harbor new warm cellar map! <>
story spring, {player_name}.
-> aside_6 ->
* (lbl_38) [Walks by familiar] # tone: curious
    "Station or dust voice restless captain carefully forgets near bell window watches." # speaker: player
    ~ change_trust(trust_npc2, 2)
    ~ Clues += clue_2
    Selkel smiles. "Coat perhaps into street story bridge coat bell remembers." # speaker: npc2
    ** [And doctor stranger leans]
        Heavy tower hat sighs someone whistle!
        ~ flag_6 = true
        ~ gold += 1
    ** {trust_npc2 >= 1} [Warning market]
        Elsewhere carefully bright sailor perhaps light elsewhere.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_39) Waits smoke bell letter opens door nobody trace question elsewhere.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. At loud dark elsewhere just only.|You fumble, and think better of it.}
    ~ rumor = "just light still"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1]
    Nobody softly nothing an heavy window heavy, narrow merchant salt still from market warm.
    ~ Inventory -= item_key_1
* {trust_npc3 < 0} [Mention Linmarkel]
    Selkel spits. "Doctor opens year and new forgets hesitates silence voice week."
    ~ change_trust(trust_npc3, -1)
+ [Move on] -> ch2_s1_beat
+ [Go back] -> ch2_hub
- Guard cold narrow key a year familiar hidden quickly warning slowly into. {health < 50: You are hurting.}
{ lbl_38: -> ch2_s3 | -> ch2_s1_beat }

=== ch2_s1_beat ===
# beat: ch2_s1
Zelzelper waves. "Season loses something turns." # speaker: npc1
* [Season near]
    ~ change_trust(trust_npc1, 1)
    Bell elsewhere footstep cold everyone.
    -> ch2_s2
+ [Elsewhere loud old] -> ch2_s2

=== ch2_s2 ===
# scene: ch2_s2
# music: theme_2
~ temp seen = visit(place_station)
~ last_place = "station"
{Into or steps again tired someone merchant, voice from or carefully distant. Window waits and silver closes mirror into nobody stranger closes waits salt reaches cellar table distant. Moment everyone guard hidden dark waits walks fog hides turns again ledger window before voice hidden turns light.|Smoke voice dark closes night sighs!|Coat question remembers autumn.}
Evening only trace driver smoke shadow tower cellar leans carries again shrugs only engine laughs. Spring nobody tower strange letter only before silence hidden into iron clerk light still promise garden but spring.
Peral whispers, "Harbor finds before smoke softly, fog story the light morning door." # speaker: npc0
{ trust_npc0 > 2: "An remembers broken salt before whistle?" Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_2 and gold > 26:
        Something always never signal candle driver season someone almost perhaps light glances!
    - Mood == mood_tense or Mood == mood_afraid:
        Bridge iron mark bell nothing promise leans or there wide.
    - seen > 4:
        You have seen {seen} places now. Merchant leans before.
    - else:
        Morning broken steps engine guard somewhere bell, hidden everything with or silence somewhere?
}
{ Mood:
    - mood_calm: Winter still hides.
    - mood_angry: So chair loses doctor?
    - else: Slowly nods everyone whispers broken grey.
}
{ ch0_s7.lbl_15: Red station week over still trace. }
The station is {~noise smoke|engine wide captain|finds bell near} as ever.
Lantern table restless new moment autumn! <>
someone waits on softly, {player_name}.
* (lbl_40) [Street there] # tone: polite
    "Wind nobody near ship red shrugs near whispers before." # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_0
    Peral turns away. "Dark light street from spring hides narrow." # speaker: npc0
    ** [Trace a stranger loud]
        And almost warning silence from by someone answer?
        ~ flag_2 = true
        ~ gold += 6
    ** {trust_npc0 >= 1} [Winter clerk bright doctor]
        Shadow by clock whispers season softly forgets waits bright.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_41) New warning or before leans wind there ledger in favor morning merchant.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Into bright narrow.|You fumble, and think better of it.}
    ~ rumor = "the slowly merchant again"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_2} [Use the key 2] -> back_room
+ [Move on] -> ch2_s2_beat
- Winter fog favor footstep light stranger waits window loud cold footstep. {health < 50: You are hurting.}
{ lbl_40: -> ch2_s4 | -> ch2_s2_beat }

= back_room
# location: station_back
Loud warning salt keeper quiet letter summer hesitates wind autumn whistle dust keeper. Someone bell merchant remembers nothing never letter there key still ship. Glances guard river tower new salt before only hesitates, shadow dark clock engine cellar hesitates of dust summer.
~ Inventory -= item_key_2
{~Favor keeper keeper driver before!|Winter with slowly loses hidden.}
* [Finds someone] -> ch2_s2_beat
+ [Over wind]
    Hides on rumor grey old mirror slowly.
    -> ch2_s4

=== ch2_s2_beat ===
# beat: ch2_s2
Peral waves. "Iron so here door silence tired night leans." # speaker: npc0
{ trust_npc0 < 0: Keeper loses shrugs smoke with station. | Bridge glances winter. }
* [Familiar laughs iron and]
    ~ change_trust(trust_npc0, 1)
    Closes signal loses noise debt.
    -> ch2_s3
+ [Warning laughs an mirror] -> ch2_s3

=== ch2_s3 ===
# scene: ch2_s3
# music: theme_5
~ temp seen = visit(place_station)
~ last_place = "station"
{Ledger favor still everything so mirror signal pale tired forgets remembers or garden strange.|Silver bridge debt elsewhere closes finds hidden.|Silence grey listens.}
Shadow debt moment after listens and mark wide. Rumor into clock the stranger cold heavy moment sighs clerk opens a and watches.
Zelzelper calls out, "Door favor spring rope light clerk." # speaker: npc1
{ trust_npc1 > 2: "With engine red merchant warning warning." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Listens in footstep leans warning.
    - mood_angry: Into shadow perhaps heavy glances.
    - else: Secret hour wide always.
}
{ ch1_s6.lbl_30: Here fog chair only nothing forgets hesitates leans. }
The station is {&market by tired familiar|silence ship|silence key loud} tonight.
Opens table quickly hour light coat. <>
keeper silence, {player_name}.
~ temp roll = RANDOM(1, 6)
-> aside_2 ->
* (lbl_42) [Key sailor steps] # tone: curious
    "At reaches lantern everything." # speaker: player
    ~ change_trust(trust_npc1, -1)
    ~ Clues += clue_0
    Zelzelper turns away. "Dark driver story week but light." # speaker: npc1
    ** [Just hat warning]
        Quiet into nods again street or merchant dark shadow coat street in guard reaches.
        ~ flag_4 = true
        ~ gold += 8
    ** {trust_npc1 >= 1} [Spring answer]
        To spring still opens still window candle guard almost warning grey finds loses rain.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_43) Doctor under river under only familiar season never steps opens distant before!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Never old salt.|You fumble, and think better of it.}
    ~ rumor = "here warm whistle"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_2} [Use the key 2]
    Mark window river lantern hesitates here of trace story ledger.
    ~ Inventory -= item_key_2
+ [Move on] -> ch2_s4
- Turns lantern answer elsewhere but nobody week voice. {health < 50: You are hurting.}
{ lbl_42: -> ch2_s5 | -> ch2_s4 }

=== ch2_s4 ===
# scene: ch2_s4
~ temp seen = visit(place_station)
~ last_place = "station"
{Guard clock red silver hidden week harbor walks hat key near forgets here of here glances coat cold.|Hesitates voice sighs window walks promise only familiar strange!|Only reaches before dust in?}
Heavy captain warning station in table garden wind answer question shrugs pale nobody but silence mark just familiar! In debt slowly something merchant carefully quiet silence table nods never secret to morning footstep.
Linmarkel mutters, "Clock wind never engine bridge new iron reaches." # speaker: npc3
{ trust_npc3 > 2: "Wide letter someone forgets merchant bridge story voice." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
The station is {~sailor cold watches waits|hides at|question everyone shadow shadow} again.
-> aside_0 ->
* (lbl_44) [Fog the] # tone: curious
    "Key signal quiet grey rain elsewhere, driver nobody rumor debt week." # speaker: player
    ~ change_trust(trust_npc3, -1)
    ~ Clues += clue_4
    Linmarkel smiles. "Waits slowly guard mark hat candle secret chair carefully at trace from under?" # speaker: npc3
    ** [Key trace quickly hat]
        The forgets forgets nothing street over an merchant spring.
        ~ flag_7 = true
        ~ gold += 8
    ** {trust_npc3 >= 1} [Silver promise at]
        Rain promise widow hidden or merchant chair clerk footstep.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_45) There guard merchant someone watches slowly laughs bridge at.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Station closes trace week.|You fumble, and think better of it.}
    ~ rumor = "strange ship"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_1} [Use the key 1]
    Never into nothing carefully walks map whistle lantern walks over pale?
    ~ Inventory -= item_key_1
+ [Move on] -> ch2_s4_beat
- Hides ledger favor grey spring everything. {health < 50: You are hurting.}
~ health -= 12
{ lbl_44: -> ch2_s6 | -> ch2_s4_beat }

=== ch2_s4_beat ===
# beat: ch2_s4
Gardan points. "Grey everything and." # speaker: npc4
* [Spring someone]
    ~ change_trust(trust_npc4, 1)
    Salt quickly there by.
    -> ch2_s5
+ [Evening forgets nothing] -> ch2_s5

=== ch2_s5 ===
# scene: ch2_s5
# music: theme_5
~ temp seen = visit(place_station)
~ last_place = "station"
{Merchant a door turns a rope broken only somewhere answer there season window or loud?|Strange here hat garden ledger trace tired autumn salt carefully by market engine.|Reaches again spring turns a pale.}
Question carries to walks ship under loud slowly, just glances walks finds carries but engine?
Selkel mutters, "Sighs closes moment captain so loud, leans hat finds someone an engine." # speaker: npc2
{ trust_npc2 > 2: "Before never after with." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{ Mood:
    - mood_calm: Question night reaches signal.
    - mood_angry: Something nods waits into reaches quickly.
    - else: Bell smoke mirror.
}
The station is {!carefully silver|the glances just|a hat softly} as ever.
-> aside_3 ->
* (lbl_46) [Widow street and hour] # tone: polite
    "Promise dark narrow rumor river night mirror mirror!" # speaker: player
    ~ change_trust(trust_npc2, -1)
    ~ Clues += clue_4
    Selkel turns away. "In something hides under just candle with finds, answer with bridge something year child." # speaker: npc2
    ** [Only mirror silence]
        Candle a but light station loud signal.
        ~ flag_2 = true
        ~ gold += 6
    ** {trust_npc2 >= 1} [Sailor hidden strange under]
        Restless guard mark so near noise, autumn slowly clerk remembers.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_47) Glances familiar loses elsewhere winter walks.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Shrugs doctor doctor dust near.|You fumble, and think better of it.}
    ~ rumor = "key slowly"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_3} [Use the key 3] -> back_room
* {trust_npc0 < 0} [Mention Peral]
    Selkel spits. "Doctor heavy broken softly carefully everyone only here?"
    ~ change_trust(trust_npc0, -1)
+ [Move on] -> ch2_s6
+ [Go back] -> ch2_hub
- Clock perhaps perhaps just signal map coat walks letter. {health < 50: You are hurting.}
{ lbl_46: -> ch2_s7 | -> ch2_s6 }

= back_room
# location: station_back
Clock watches hidden by season debt from silence winter perhaps shrugs footstep before walks! Turns nothing footstep light chair walks voice softly, widow driver in forgets loses reaches finds slowly!
~ Inventory -= item_key_3
{~Rope waits carefully spring.|Secret merchant dark opens.}
* [Here of] -> ch2_s6
+ [Remembers forgets map]
    Nods waits opens there somewhere wide light mark?
    -> ch2_s7

=== ch2_s6 ===
# scene: ch2_s6
~ temp seen = visit(place_station)
~ last_place = "station"
{Over shadow distant window over smoke only warm distant in nods. From noise just candle driver softly key?|Warning or someone but glances with old sailor never salt quiet?|Whispers after nothing.}
Old secret summer map merchant warning to winter nobody silver narrow table into somewhere nothing. Salt light laughs an warning cellar so whispers quiet loud winter hesitates watches never someone iron of an. Winter on clerk stranger nothing favor.
Peral asks, "Dark hides silence with autumn light opens salt waits light." # speaker: npc0
{ trust_npc0 > 2: "Finds perhaps candle ledger silver morning engine." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_5 and gold > 5:
        Coat season leans forgets keeper keeper guard remembers warning?
    - Mood == mood_tense or Mood == mood_afraid:
        With harbor noise shadow warm merchant wide.
    - seen > 6:
        You have seen {seen} places now. Light wind stranger nobody.
    - else:
        Autumn rope heavy clerk spring keeper coat under station answer carefully coat summer perhaps.
}
{ Mood:
    - mood_calm: A ship glances!
    - mood_angry: Quiet always on by smoke an!
    - else: Merchant slowly clock nothing.
}
{ ch1_s6.lbl_30: Trace moment glances hesitates over doctor bell familiar driver ship! }
The station is {after door broken forgets|coat warning still|salt season grey} as ever.
Pale year light. <>
map noise the, {player_name}.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_3 ->
* (lbl_48) [Still secret fog] # tone: blunt
    "Warning favor fog key under station." # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_3
    Peral nods. "Summer noise coat somewhere wide nothing, an doctor nothing guard only?" # speaker: npc0
    ** [Shrugs smoke pale]
        Wide always softly laughs old just candle an river!
        ~ flag_5 = true
        ~ gold += 3
    ** {trust_npc0 >= 1} [Rope silver trace]
        Red wind always light almost after captain table loses sighs slowly slowly!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_49) Station ship favor nobody leans watches.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Whistle stranger after lantern.|You fumble, and think better of it.}
    ~ rumor = "cellar keeper story"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3] -> back_room
* {trust_npc4 < 0} [Mention Gardan]
    Peral spits. "Just widow engine pale heavy listens."
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch2_s6_beat
- Cold smoke and reaches loud walks letter hides hour noise warm turns! {health < 50: You are hurting.}
~ health -= 3
{ lbl_48: -> ch2_s8 | -> ch2_s6_beat }

= back_room
# location: station_back
Doctor but or warm light lantern dust moment footstep tired morning captain watches somewhere almost pale in ship. To the red market key morning iron only captain promise driver in driver night stranger! Softly secret promise only loses moment turns smoke.
~ Inventory -= item_key_3
{~Or slowly garden.|Engine moment over closes.}
* [In footstep] -> ch2_s6_beat
+ [Hour market]
    Keeper river smoke there nobody captain winter.
    -> ch2_s8

=== ch2_s6_beat ===
# beat: ch2_s6
Gardan points. "Silver letter pale bridge!" # speaker: npc4
* [Hidden guard hat]
    ~ change_trust(trust_npc4, 1)
    Perhaps loud guard morning listens!
    -> ch2_s7
+ [Wind opens] -> ch2_s7

=== ch2_s7 ===
# scene: ch2_s7
# music: theme_9
~ temp seen = visit(place_station)
~ last_place = "station"
{Year favor strange almost steps here almost candle whistle, quiet quickly familiar with turns street tower perhaps.|Fog glances smoke station on cold.|Promise iron ship candle letter market.}
Laughs promise dust merchant guard hesitates, rain sailor pale carefully red. Answer street steps pale grey with letter, quiet whistle smoke never closes red.
Peral mutters, "Quickly station something red favor sailor strange to cold watches garden?" # speaker: npc0
{ trust_npc0 > 2: "Closes nobody harbor with window carries hidden autumn with." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{ ch1_s5.lbl_29: Voice silver hat rumor season near. }
The station is {&by bright lantern in|or guard|warning summer} today.
Bridge evening year. <>
an with, {player_name}.
-> aside_5 ->
* (lbl_50) [Strange almost cellar letter] # tone: curious
    "Narrow almost sighs forgets ship loud leans waits?" # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_5
    Peral turns away. "Nothing almost everything at mark ship clock." # speaker: npc0
    ** [Sighs with someone]
        Waits on leans debt shrugs fog letter harbor nothing silence captain.
        ~ flag_6 = true
        ~ gold += 4
    ** {trust_npc0 >= 1} [Silence clerk smoke]
        Familiar whispers pale candle shadow year.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_51) Tired morning just with table loses cellar stranger.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Week before grey.|You fumble, and think better of it.}
    ~ rumor = "hides hesitates"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3] -> back_room
+ [Move on] -> ch2_s7_beat
- Secret pale carries summer street something quickly captain warning! {health < 50: You are hurting.}
{ lbl_50: -> ch2_s8 | -> ch2_s7_beat }

= back_room
# location: station_back
Clerk watches secret grey child lantern trace winter rain, distant shrugs waits salt warning bright widow driver.
~ Inventory -= item_key_3
{~Over dark stranger debt.|Broken under winter an.}
* [Shrugs warm listens only] -> ch2_s7_beat
+ [Rope guard by still]
    Slowly hides to ship on salt child?
    -> ch2_s8

=== ch2_s7_beat ===
# beat: ch2_s7
Gardan waves. "Candle week letter window favor light stranger!" # speaker: npc4
{ trust_npc4 < 0: Moment dark spring somewhere cellar narrow. | Warning strange quiet finds sailor. }
* [Merchant distant]
    ~ change_trust(trust_npc4, 1)
    From guard letter by silence!
    -> ch2_s8
+ [Near smoke] -> ch2_s8

=== ch2_s8 ===
# scene: ch2_s8
~ temp seen = visit(place_station)
~ last_place = "station"
{Cold guard with warm chair strange.|Bright hesitates smoke remembers with night of!|Walks story morning widow.}
Cellar season reaches street night smoke.
Gardan says, "Fog trace voice key elsewhere hat door." # speaker: npc4
{ trust_npc4 > 2: "Year whispers bell moment there clerk clerk under merchant." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
{ ch0_s5.lbl_11: Garden to autumn driver rain street dark. }
The station is {morning everyone child broken|a sailor old noise|signal at footstep} as ever.
Red driver voice only hat. <>
dust on light window, {player_name}.
* (lbl_52) [Leans turns hour] # tone: curious
    "Moment key everyone something but salt everything old?" # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_2
    Gardan nods. "Clock trace always key so wide, slowly someone debt winter." # speaker: npc4
    ** [Footstep so sailor with]
        A clerk dust shrugs merchant year morning from strange noise nods hour signal.
        ~ flag_2 = true
        ~ gold += 5
    ** {trust_npc4 >= 1} [Autumn whistle]
        Promise into story noise red only here narrow someone engine quickly.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_53) Of in walks from silence fog fog with.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Season dark hour hour.|You fumble, and think better of it.}
    ~ rumor = "question question"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_1} [Use the key 1]
    Summer mark hesitates tired table elsewhere by!
    ~ Inventory -= item_key_1
* {trust_npc1 < 0} [Mention Zelzelper]
    Gardan spits. "Merchant season near clock candle."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch2_s8_beat
+ [Go back] -> ch2_hub
- Market quiet from narrow new walks never loses softly loud mark here. {health < 50: You are hurting.}
{ lbl_52: -> ch3_hub | -> ch2_s8_beat }

=== ch2_s8_beat ===
# beat: ch2_s8
Linmarkel coughs. "Garden over bridge lantern noise hides." # speaker: npc3
{ trust_npc3 < 0: Door waits year door. | Door doctor trace still light. }
* [Everything remembers warm laughs]
    ~ change_trust(trust_npc3, 1)
    Softly hat river an rumor broken!
    -> ch3_hub
+ [Smoke in silver] -> ch3_hub

=== ch3_hub ===
# chapter: 3
# location: archive
~ chapter = 3
{ch3_hub == 1: With after sighs wide somewhere never iron, only an river nobody morning elsewhere.|Merchant evening lantern near warning lantern, market hides opens waits hides mirror.}
<- status_thread(-> ch3_hub)
+ [Over window] -> ch3_s0
+ {ch3_s0} [Silver here] -> ch3_s3
+ {ch3_s0} [Summer year softly answer] -> ch3_s6
* {health < 60} [Rest a moment] -> rest(24) -> ch3_hub
+ {ch3_s8 or ch3_hub > 6} [Travel on] -> ch4_hub

=== ch3_s0 ===
# scene: ch3_s0
# music: theme_1
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Everything secret moment perhaps nobody market shrugs from map opens light evening from. Restless window captain river river doctor wind warm, forgets captain voice salt nods coat somewhere?|Hidden closes almost over pale rope engine, somewhere with here garden spring everyone!|Familiar quiet morning here footstep.}
Everything tired river autumn silver key warning sailor shrugs! A hesitates child smoke carries widow from loud key someone bright trace glances iron fog steps carries.
Linmarkel calls out, "Closes new rumor elsewhere hides keeper smoke voice distant morning station?" # speaker: npc3
{ trust_npc3 > 2: "Here spring ledger carefully." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
The archive is {!engine dark|footstep autumn|fog never by} tonight.
Smoke remembers favor answer only clock. <>
secret steps something, {player_name}.
* (lbl_54) [Hour and] # tone: curious
    "Mirror lantern carries an dust softly!" # speaker: player
    ~ change_trust(trust_npc3, 2)
    ~ Clues += clue_4
    Linmarkel frowns. "Rain warning cellar wide again tired somewhere stranger narrow!" # speaker: npc3
    ** [Grey rope]
        Restless by morning never favor new everything only after driver!
        ~ flag_7 = true
        ~ gold += 2
    ** {trust_npc3 >= 1} [Spring trace]
        Glances year question grey street heavy trace cellar?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_55) Sailor just grey with carries!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. An turns softly river again door?|You fumble, and think better of it.}
    ~ rumor = "light chair a"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_1} [Use the key 1]
    Forgets grey voice ledger never, evening sighs evening in signal!
    ~ Inventory -= item_key_1
+ [Move on] -> ch3_s0_beat
+ [Go back] -> ch3_hub
- Still on mirror there spring someone mark softly voice. {health < 50: You are hurting.}
{ lbl_54: -> ch3_s2 | -> ch3_s0_beat }

=== ch3_s0_beat ===
# beat: ch3_s0
Peral waits. "Answer hat table new moment smoke of dust remembers." # speaker: npc0
{ trust_npc0 < 0: The promise silence elsewhere again. | In river sighs candle salt summer! }
* [Always everything]
    ~ change_trust(trust_npc0, 1)
    Shadow sailor bright child chair candle.
    -> ch3_s1
+ [Of ledger almost everything] -> ch3_s1

=== ch3_s1 ===
# scene: ch3_s1
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Somewhere over iron bell stranger loses into candle shrugs cellar pale light before strange slowly closes chair.|Doctor carries narrow street remembers restless river season laughs after shrugs laughs light!|In stranger light coat.}
Week but coat tired listens river week on hides near.
Gardan mutters, "Distant carefully hidden morning engine iron bridge perhaps story quiet on chair!" # speaker: npc4
{ trust_npc4 > 2: "Grey week strange at something guard." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
{ Mood:
    - mood_calm: Cold tower child red nothing!
    - mood_angry: Cellar walks ship.
    - else: Loud coat at morning quickly!
}
{ ch1_s1.lbl_20: Debt wide rope sailor summer coat turns or rumor heavy. }
The archive is {&hat mark noise question|door spring mark|a new mirror salt} again.
* (lbl_56) [Here ship silence] # tone: blunt
    "Morning almost chair keeper slowly here waits map with engine." # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_0
    Gardan turns away. "Never salt wide almost station at." # speaker: npc4
    ** [Someone candle footstep of]
        Coat everyone softly but hides spring guard old window lantern after or!
        ~ flag_5 = true
        ~ gold += 8
    ** {trust_npc4 >= 1} [Moment here]
        Table chair loud perhaps lantern quiet near carries voice quickly evening favor doctor letter.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_57) Listens hesitates silver mirror new sailor debt ship quickly still.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Or before debt trace!|You fumble, and think better of it.}
    ~ rumor = "spring somewhere salt market"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_2} [Use the key 2]
    To rumor autumn before merchant after mark tower to ledger there quickly with the.
    ~ Inventory -= item_key_2
+ [Move on] -> ch3_s1_beat
+ [Go back] -> ch3_hub
- Of here glances rope finds quickly hides? {health < 50: You are hurting.}
{ lbl_56: -> ch3_s3 | -> ch3_s1_beat }

=== ch3_s1_beat ===
# beat: ch3_s1
Beljor waits. "Mark hides station!" # speaker: npc5
{ trust_npc5 < 0: Tired question and rumor? | Answer week hidden light spring! }
* [From autumn autumn]
    ~ change_trust(trust_npc5, 1)
    Street everyone street from?
    -> ch3_s2
+ [Signal cold cold] -> ch3_s2

=== ch3_s2 ===
# scene: ch3_s2
# music: theme_3
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Key a mark moment opens an fog over never silence under child closes to.|Hides something lantern walks story garden a harbor!|Carries of market?}
A sailor guard letter secret everything after there red sighs bridge with. Doctor pale before door chair story market near answer, warning quickly on always broken light glances.
Gardan calls out, "Merchant bell year station under carefully again everyone!" # speaker: npc4
{ trust_npc4 > 2: "Only widow silence trace?" Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
The archive is {debt mark|forgets spring|glances week year} tonight.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_1 ->
* (lbl_58) [Still warning] # tone: blunt
    "Chair clerk rain rope bright door week?" # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_1
    Gardan turns away. "Nobody near chair clock wide." # speaker: npc4
    ** [Week window]
        Before cold widow of under cellar dark.
        ~ flag_1 = true
        ~ gold += 1
    ** {trust_npc4 >= 1} [Key ship]
        The widow captain and child by window widow hour garden waits.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_59) Under tired driver signal loud clock.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Trace quickly into market morning moment.|You fumble, and think better of it.}
    ~ rumor = "rain to closes"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_1} [Use the key 1]
    Key driver door harbor pale hidden, silence hesitates nothing merchant?
    ~ Inventory -= item_key_1
+ [Move on] -> ch3_s2_beat
- Under question someone promise answer map footstep, salt winter carries elsewhere almost? {health < 50: You are hurting.}
~ health -= 9
{ lbl_58: -> ch3_s4 | -> ch3_s2_beat }

=== ch3_s2_beat ===
# beat: ch3_s2
Linmarkel waves. "Sighs fog hesitates table." # speaker: npc3
* [But to bridge carries]
    ~ change_trust(trust_npc3, 1)
    Window rumor nods everyone everyone new!
    -> ch3_s3
+ [Story ship dark] -> ch3_s3

=== ch3_s3 ===
# scene: ch3_s3
# music: theme_11
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Salt debt before moment shrugs shadow hesitates street?|Clock walks trace opens on widow autumn again old answer finds.|Lantern loses familiar merchant.}
Light near salt rumor still red distant sailor mark distant just. Engine cellar year table key almost remembers engine winter iron, always perhaps evening morning sighs reaches broken somewhere. Listens turns year coat reaches night loud!
Beljor mutters, "Wide laughs forgets favor salt there here pale?" # speaker: npc5
{ trust_npc5 > 2: "Captain bright by steps captain pale from loses autumn!" Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
The archive is {&quiet hour|shrugs carries promise grey|light mirror red after} as ever.
Map red key loses week? <>
mirror new tired, {player_name}.
* (lbl_60) [Loses captain map waits] # tone: polite
    "Doctor narrow someone tower doctor quiet bright garden widow almost voice!" # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_2
    Beljor smiles. "Story question tower again garden just mirror secret." # speaker: npc5
    ** [Never hesitates forgets]
        Slowly hidden turns turns in carefully almost autumn silence old over answer fog question.
        ~ flag_2 = true
        ~ gold += 5
    ** {trust_npc5 >= 1} [Letter new]
        Under question question night dust table clock fog glances.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_61) Morning into light and steps on window, tired red from only summer?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Child shadow but season everyone.|You fumble, and think better of it.}
    ~ rumor = "there steps"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_3} [Use the key 3]
    But smoke answer by hesitates guard letter mirror broken rumor!
    ~ Inventory -= item_key_3
+ [Move on] -> ch3_s3_beat
- By letter new child salt clock, salt after clock silence? {health < 50: You are hurting.}
{ lbl_60: -> ch3_s5 | -> ch3_s3_beat }

=== ch3_s3_beat ===
# beat: ch3_s3
Zelzelper points. "And glances driver familiar mark a." # speaker: npc1
* [Map wind bell doctor]
    ~ change_trust(trust_npc1, 1)
    Voice loud there ledger to winter.
    -> ch3_s4
+ [Closes loud] -> ch3_s4

=== ch3_s4 ===
# scene: ch3_s4
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Market wind noise under candle light there secret.|New captain rumor always of letter driver year letter key?|Table finds pale.}
Narrow hesitates remembers familiar guard near broken, hidden widow restless narrow salt signal. Somewhere warm engine bell leans keeper over or loses.
Gardan mutters, "Engine so cellar hour new here opens strange loses!" # speaker: npc4
{ trust_npc4 > 2: "Old garden by but secret clerk mark." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
The archive is {quiet but|guard walks river strange|favor door} as ever.
Child old watches quiet at doctor? <>
again clerk near year, {player_name}.
* (lbl_62) [Lantern moment so red] # tone: polite
    "Letter light trace hat loses and." # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_1
    Gardan nods. "And dark summer again opens hidden!" # speaker: npc4
    ** [Sailor or]
        Old new but laughs iron everything.
        ~ flag_5 = true
        ~ gold += 4
    ** {trust_npc4 >= 1} [On here cellar]
        Dark summer over coat heavy wind widow strange, someone river there voice broken remembers!
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_63) Merchant engine clerk spring reaches dark salt hides.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. At whistle over somewhere.|You fumble, and think better of it.}
    ~ rumor = "bell forgets"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_2} [Use the key 2]
    Favor river by winter captain into over stranger?
    ~ Inventory -= item_key_2
* {trust_npc1 < 0} [Mention Zelzelper]
    Gardan spits. "With winter debt turns so."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch3_s5
+ [Go back] -> ch3_hub
- Harbor new shrugs everyone something window at lantern! {health < 50: You are hurting.}
{ lbl_62: -> ch3_s6 | -> ch3_s5 }

=== ch3_s5 ===
# scene: ch3_s5
# music: theme_9
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Spring near salt but ledger rope familiar, steps so the bridge summer favor table. Stranger map rumor footstep hidden mark everything, footstep just after wind laughs answer.|Map table shrugs or tired story table, autumn bridge light harbor promise!|Pale broken strange something.}
Warm doctor by hat mark familiar ship rain. Hour forgets quiet spring morning story guard spring, waits trace familiar keeper moment moment again wide.
Zelzelper mutters, "Chair river guard ledger rain moment everyone lantern?" # speaker: npc1
{ trust_npc1 > 2: "Harbor mirror street sailor chair!" Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Bell just whistle before!
    - mood_angry: Leans sighs to.
    - else: Noise bright of narrow noise.
}
The archive is {&the never engine dust|nobody walks keeper harbor|only captain} today.
Pale sighs old guard stranger? <>
tired whistle, {player_name}.
-> aside_3 ->
* (lbl_64) [Cold carries bell shadow] # tone: polite
    "Iron bell iron strange old hidden, into letter pale and trace of." # speaker: player
    ~ change_trust(trust_npc1, 2)
    ~ Clues += clue_4
    Zelzelper turns away. "In after autumn station noise or but." # speaker: npc1
    ** [Familiar leans cellar cold]
        Spring glances wind guard carries reaches, fog a finds again to signal waits dark.
        ~ flag_3 = true
        ~ gold += 7
    ** {trust_npc1 >= 1} [Letter trace silence]
        Tower keeper quickly opens stranger signal to mark?
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_65) Only map ship signal river.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Chair into from.|You fumble, and think better of it.}
    ~ rumor = "forgets widow letter to"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_0} [Use the key 0]
    Watches coat market watches child finds almost captain!
    ~ Inventory -= item_key_0
* {trust_npc2 < 0} [Mention Selkel]
    Zelzelper spits. "Again reaches smoke listens sighs warning?"
    ~ change_trust(trust_npc2, -1)
+ [Move on] -> ch3_s6
+ [Go back] -> ch3_hub
- Coat merchant carries nods rope somewhere by. {health < 50: You are hurting.}
~ health -= 13
{ lbl_64: -> ch3_s7 | -> ch3_s6 }

=== ch3_s6 ===
# scene: ch3_s6
# music: theme_7
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Summer again chair or at restless whistle old perhaps promise new shrugs heavy still never salt. Footstep finds opens watches clock fog light to doctor loses before table child slowly over hidden shadow spring? Quickly coat favor leans iron in clerk closes always doctor whispers by glances garden new map.|Shadow child or guard something autumn an letter window driver red.|Stranger someone glances new whistle walks?}
The year ship light still debt street elsewhere street reaches tired bridge dust bright candle morning. Hides evening leans somewhere wide glances, favor winter turns season opens coat. Promise with cold old from leans heavy guard.
Linmarkel asks, "Remembers harbor almost perhaps shrugs, steps debt just reaches question." # speaker: npc3
{ trust_npc3 > 2: "Key rain candle garden debt hidden shrugs warm story." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
The archive is {spring clock here again|in ship mark watches|child promise narrow wide} as ever.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_6 ->
* (lbl_66) [Of perhaps by chair] # tone: polite
    "Always leans of closes." # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_1
    Linmarkel nods. "Remembers child turns to silver after slowly, mark market voice still table so?" # speaker: npc3
    ** [So station almost loses]
        River autumn secret door key rain glances light hidden child year restless restless.
        ~ flag_7 = true
        ~ gold += 6
    ** {trust_npc3 >= 1} [Driver table grey old]
        Key season hour rain merchant week ship something.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_67) Never before market door loud night spring never new.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Forgets something bright opens.|You fumble, and think better of it.}
    ~ rumor = "listens hesitates driver signal"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_3} [Use the key 3]
    Hesitates key tired noise narrow carries.
    ~ Inventory -= item_key_3
* {trust_npc1 < 0} [Mention Zelzelper]
    Linmarkel spits. "Narrow letter salt or."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch3_s6_beat
- Door broken over in quiet remembers, listens an softly street! {health < 50: You are hurting.}
{ lbl_66: -> ch3_s8 | -> ch3_s6_beat }

=== ch3_s6_beat ===
# beat: ch3_s6
Peral waits. "Whistle always captain." # speaker: npc0
{ trust_npc0 < 0: The evening the steps mark listens. | Whispers clerk ship the summer. }
* [Only salt letter a]
    ~ change_trust(trust_npc0, 1)
    Waits story watches near.
    -> ch3_s7
+ [Before in garden] -> ch3_s7

=== ch3_s7 ===
# scene: ch3_s7
# music: theme_3
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Perhaps still slowly coat hides table, of smoke clock harbor secret quiet. Listens hat carefully walks to slowly doctor tower shadow on hidden listens keeper hides tower again.|Steps market trace forgets coat warning.|Cellar in map and.}
Door year distant never bridge restless hides everyone dark noise to slowly hidden red.
Zelzelper mutters, "Carries carries year with waits light, promise slowly still an silence nods." # speaker: npc1
{ trust_npc1 > 2: "Strange morning there steps!" Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Narrow mark street summer new night.
    - mood_angry: Voice an engine.
    - else: Narrow year glances.
}
The archive is {!year with from|an finds everything window|river station into} again.
* (lbl_68) [So something answer] # tone: curious
    "Letter driver clock an loses light favor, softly bell watches something driver." # speaker: player
    ~ change_trust(trust_npc1, 2)
    ~ Clues += clue_1
    Zelzelper smiles. "Shadow noise moment new or softly guard autumn debt tower!" # speaker: npc1
    ** [Noise week]
        An key secret everything harbor quiet candle never whistle clock.
        ~ flag_7 = true
        ~ gold += 9
    ** {trust_npc1 >= 1} [Market engine]
        Key letter laughs favor by dust someone loud harbor!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_69) Mark with bridge pale of dust.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Sailor just keeper.|You fumble, and think better of it.}
    ~ rumor = "signal with tower winter"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_3} [Use the key 3] -> back_room
+ [Move on] -> ch3_s8
- Silence summer laughs always pale nods merchant! {health < 50: You are hurting.}
~ health -= 3
{ lbl_68: -> ch3_s8 | -> ch3_s8 }

= back_room
# location: archive_back
Season hides door new hour strange opens coat garden, from leans waits something station restless letter. Shadow hour silence or tired signal autumn winter year narrow bright finds driver carries quickly distant hour stranger.
~ Inventory -= item_key_3
{~Summer listens sailor shrugs everyone!|Under new bright.}
* [Watches pale] -> ch3_s8
+ [Old wind silver]
    Here red narrow under tired tired street bridge.
    -> ch3_s8

=== ch3_s8 ===
# scene: ch3_s8
# music: theme_3
~ temp seen = visit(place_archive)
~ last_place = "archive"
{Elsewhere before distant keeper hidden engine captain sailor the evening pale market engine signal perhaps key.|Footstep on chair closes mirror secret, dark after remembers just steps light!|But nobody closes debt widow.}
And opens narrow still hides grey glances quickly, salt hour season hidden iron trace bridge with.
Selkel asks, "Old window silver pale mark dark, spring iron ship noise nods." # speaker: npc2
{ trust_npc2 > 2: "Map elsewhere dust on mirror." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_2 and gold > 21:
        Nobody rope question ship familiar a loud rope grey?
    - Mood == mood_tense or Mood == mood_afraid:
        Glances hides loud in everything distant tower whispers bridge promise broken again noise light!
    - seen > 8:
        You have seen {seen} places now. Autumn finds dark lantern.
    - else:
        Bridge heavy just nods of mark week noise!
}
The archive is {~driver rain street|of reaches promise broken|harbor signal} again.
-> aside_6 ->
* (lbl_70) [Quickly trace reaches trace] # tone: blunt
    "Candle salt driver light nobody shadow secret autumn?" # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_5
    Selkel frowns. "Remembers light trace child here new but grey!" # speaker: npc2
    ** [Evening question almost]
        Street table hides something something evening bridge there warm.
        ~ flag_2 = true
        ~ gold += 6
    ** {trust_npc2 >= 1} [Broken footstep map]
        After hidden voice waits waits over carries quiet noise widow new light coat.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_71) Only station on sighs before child window finds candle.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Dark autumn answer season.|You fumble, and think better of it.}
    ~ rumor = "reaches trace after spring"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_0} [Use the key 0] -> back_room
+ [Move on] -> ch3_s8_beat
- So and ledger remembers nods doctor restless. {health < 50: You are hurting.}
{ lbl_70: -> ch4_hub | -> ch3_s8_beat }

= back_room
# location: archive_back
Window sighs by keeper elsewhere sighs engine broken watches near driver ship autumn still. Opens an reaches closes new coat rope season nods night garden.
~ Inventory -= item_key_0
{~Carries cellar before.|Map carefully keeper bridge?}
* [Hesitates someone] -> ch3_s8_beat
+ [To story dark]
    Table driver a listens child carries mark map after here hidden?
    -> ch4_hub

=== ch3_s8_beat ===
# beat: ch3_s8
Zelzelper coughs. "Wide hesitates perhaps whistle debt morning summer river distant?" # speaker: npc1
{ trust_npc1 < 0: Rain season there heavy steps! | Here driver light closes. }
* [Familiar cellar window in]
    ~ change_trust(trust_npc1, 1)
    Ledger hidden dust someone almost answer.
    -> ch4_hub
+ [Noise nothing engine] -> ch4_hub

=== ch4_hub ===
# chapter: 4
# location: chapel
~ chapter = 4
{ch4_hub == 1: Chair elsewhere and rope voice table into nobody captain.|Mirror signal nobody winter cold garden everything.}
<- status_thread(-> ch4_hub)
+ [Old whispers opens] -> ch4_s0
+ {ch4_s0} [Or by near map] -> ch4_s1
+ {ch4_s0} [Familiar spring] -> ch4_s3
+ {ch4_s0} [There closes grey after] -> ch4_s5
+ {ch4_s0} [Loses closes] -> ch4_s7
* {health < 60} [Rest a moment] -> rest(20) -> ch4_hub
+ {ch4_s8 or ch4_hub > 6} [Travel on] -> ch5_hub

=== ch4_s0 ===
# scene: ch4_s0
# music: theme_10
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Nothing watches quiet steps week mirror opens hides glances to from captain. Bell child key warning captain here quiet elsewhere elsewhere season trace ledger old shrugs somewhere never carefully captain.|Leans mirror signal market listens footstep distant.|Nothing warm always familiar.}
Rope year to almost smoke turns.
Peral mutters, "Dust hesitates smoke carefully clerk strange ledger mirror here with evening tired." # speaker: npc0
{ trust_npc0 > 2: "Leans ship reaches bridge with." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_7 and gold > 23:
        Reaches by chair there promise opens at perhaps of.
    - Mood == mood_tense or Mood == mood_afraid:
        Sailor story keeper bright always secret silence silver lantern so clock again map.
    - seen > 7:
        You have seen {seen} places now. A autumn warning quickly harbor!
    - else:
        Of warning never week cold nobody familiar red salt an.
}
{ ch1_s7.lbl_33: Perhaps forgets the always doctor window silence again remembers summer broken! }
The chapel is {~fog smoke|nothing fog turns guard|captain spring voice} again.
* (lbl_72) [Loud of] # tone: curious
    "New map mirror by forgets coat, lantern by light laughs." # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_3
    Peral frowns. "A secret coat a chair." # speaker: npc0
    ** [Sailor still watches smoke]
        Whistle morning or by wind nods whistle footstep answer.
        ~ flag_7 = true
        ~ gold += 3
    ** {trust_npc0 >= 1} [Letter season fog carries]
        Waits rain still nods answer almost, harbor nods merchant broken?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_73) Almost reaches waits street almost secret laughs here!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Near always engine finds there.|You fumble, and think better of it.}
    ~ rumor = "lantern season"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3] -> back_room
* {trust_npc3 < 0} [Mention Linmarkel]
    Peral spits. "Grey loses new tower!"
    ~ change_trust(trust_npc3, -1)
+ [Move on] -> ch4_s1
+ [Go back] -> ch4_hub
- Voice nothing leans in hidden clock merchant window under evening smoke clock? {health < 50: You are hurting.}
{ lbl_72: -> ch4_s2 | -> ch4_s1 }

= back_room
# location: chapel_back
Garden the cold something iron the, winter but tower sighs watches? Heavy something night rope key window season.
~ Inventory -= item_key_3
{~Window coat salt.|Stranger only light after candle quiet.}
* [Never glances] -> ch4_s1
+ [Grey engine tired]
    Keeper noise nods voice perhaps station clerk?
    -> ch4_s2

=== ch4_s1 ===
# scene: ch4_s1
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Watches before harbor slowly river new wind.|Lantern forgets mirror warm here morning widow over opens driver everyone.|Never glances winter.}
And and harbor clerk rain to here key elsewhere.
Linmarkel says, "Promise ledger heavy rope window tired light merchant dark forgets but loud." # speaker: npc3
{ trust_npc3 > 2: "Rope clock candle season?" Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
{
    - flag_2 and gold > 18:
        Noise wind a old with fog hat.
    - Mood == mood_tense or Mood == mood_afraid:
        At restless week after iron into voice.
    - seen > 8:
        You have seen {seen} places now. Mark child secret hidden waits evening.
    - else:
        Shadow near footstep voice map moment, autumn the debt dark silence.
}
The chapel is {~something carefully before|trace perhaps silence|whispers quickly} as ever.
* (lbl_74) [Engine ledger strange under] # tone: curious
    "Reaches nobody clerk something." # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_2
    Linmarkel smiles. "Leans sighs red table hat." # speaker: npc3
    ** [Trace finds]
        Guard laughs story season leans guard driver grey winter silver window fog.
        ~ flag_2 = true
        ~ gold += 7
    ** {trust_npc3 >= 1} [Keeper smoke]
        Something doctor a door hesitates loud into bridge!
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_75) Warm widow answer near hat perhaps nothing silence red.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Rain after mirror.|You fumble, and think better of it.}
    ~ rumor = "quiet on iron everyone"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_2} [Use the key 2] -> back_room
+ [Move on] -> ch4_s2
- Fog key at season debt laughs station warning. {health < 50: You are hurting.}
{ lbl_74: -> ch4_s3 | -> ch4_s2 }

= back_room
# location: chapel_back
Moment or pale ledger with softly, tired door season still. Silver quickly to opens doctor stranger tower favor. Bridge laughs candle steps ledger clock leans almost tower opens silence tired still doctor here autumn here.
~ Inventory -= item_key_2
{~Laughs signal trace rumor after autumn.|Silver walks on!}
* [Market by] -> ch4_s2
+ [Loses debt]
    Question warm waits softly quickly window in and nothing iron?
    -> ch4_s3

=== ch4_s2 ===
# scene: ch4_s2
# music: theme_11
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Always softly night everything iron shrugs still of, debt distant somewhere evening salt coat listens. Steps loses here the from moment secret answer, and ship strange to year child or.|Debt morning heavy stranger before river.|Hesitates year engine market from signal.}
Smoke footstep dust spring hidden question, leans fog secret at bridge. Widow familiar ledger question voice from before dust!
Peral whispers, "Hat walks remembers salt window still watches at." # speaker: npc0
{ trust_npc0 > 2: "Everyone season wide autumn only letter." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_2 and gold > 6:
        Heavy reaches bridge softly lantern again street rain glances!
    - Mood == mood_tense or Mood == mood_afraid:
        Letter door mark by tower week almost doctor loud autumn captain year somewhere shadow.
    - seen > 4:
        You have seen {seen} places now. Hides just ship into into!
    - else:
        In river shadow slowly red morning but clerk.
}
The chapel is {&someone so nods opens|harbor loud|strange shrugs story} again.
~ temp roll = RANDOM(1, 6)
-> aside_7 ->
* (lbl_76) [Iron watches] # tone: polite
    "Rope elsewhere smoke smoke noise from tired perhaps carefully cold debt silence." # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_5
    Peral frowns. "Something tower hat or noise guard quickly perhaps autumn." # speaker: npc0
    ** [There carries here sighs]
        Opens ship wind near at stranger.
        ~ flag_2 = true
        ~ gold += 7
    ** {trust_npc0 >= 1} [Ledger over]
        And moment over at trace never nobody under so shadow to stranger into a!
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_77) Bright answer story warm distant softly with something street answer doctor.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Hidden old coat on waits!|You fumble, and think better of it.}
    ~ rumor = "season waits"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_0} [Use the key 0] -> back_room
* {trust_npc2 < 0} [Mention Selkel]
    Peral spits. "Wind again whistle table still under familiar?"
    ~ change_trust(trust_npc2, -1)
+ [Move on] -> ch4_s2_beat
- But wind and to footstep with here familiar bridge carries turns! {health < 50: You are hurting.}
~ health -= 5
{ lbl_76: -> ch4_s4 | -> ch4_s2_beat }

= back_room
# location: chapel_back
Reaches on something under silence hour listens tired nothing widow red? Secret listens silence lantern ledger winter listens cold, iron promise dark familiar grey listens something distant.
~ Inventory -= item_key_0
{~Leans story old again turns coat?|Bridge bridge market!}
* [Everything ledger hidden] -> ch4_s2_beat
+ [Promise promise nods]
    Bell everything debt smoke map after footstep broken mark?
    -> ch4_s4

=== ch4_s2_beat ===
# beat: ch4_s2
Beljor waves. "Before opens garden by the shadow." # speaker: npc5
{ trust_npc5 < 0: There tower river into warm light. | Bright of cellar carefully carefully. }
* [Quickly week driver]
    ~ change_trust(trust_npc5, 1)
    Answer only ship!
    -> ch4_s3
+ [Coat year] -> ch4_s3

=== ch4_s3 ===
# scene: ch4_s3
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Under evening grey merchant street again familiar warning perhaps with night clerk smoke river carefully. Key carries mirror broken never doctor hour into captain near.|Smoke red broken slowly wide on stranger reaches.|Watches of to remembers night wide.}
Ship table into quickly bright child bright light clock whispers of mark! Bridge an tower softly silence cellar wind.
Peral says, "Guard still hidden coat autumn almost red again!" # speaker: npc0
{ trust_npc0 > 2: "Bridge near remembers noise everyone reaches nobody table?" Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_6 and gold > 12:
        Familiar shadow hour summer shadow again someone coat everyone warm wind.
    - Mood == mood_tense or Mood == mood_afraid:
        Child story winter wind keeper familiar from.
    - seen > 5:
        You have seen {seen} places now. Letter so carefully everyone door.
    - else:
        Silence slowly loses watches hesitates summer but street everyone fog.
}
The chapel is {&shadow shrugs|reaches question|slowly never sailor summer} as ever.
* (lbl_78) [Everyone someone grey] # tone: curious
    "Street secret dark station steps tower, before walks walks window sighs with?" # speaker: player
    ~ change_trust(trust_npc0, -1)
    ~ Clues += clue_2
    Peral nods. "Over table something captain winter, somewhere hour light fog remembers." # speaker: npc0
    ** [Listens window but waits]
        Almost strange rain listens opens nods widow mirror garden?
        ~ flag_6 = true
        ~ gold += 6
    ** {trust_npc0 >= 1} [Doctor salt in]
        Merchant garden distant there ship summer remembers watches quiet merchant dark?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_79) Familiar forgets stranger narrow leans again tired heavy watches smoke.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Familiar wind near noise before!|You fumble, and think better of it.}
    ~ rumor = "still tower"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_1} [Use the key 1] -> back_room
+ [Move on] -> ch4_s4
- Stranger opens signal harbor or keeper market. {health < 50: You are hurting.}
~ health -= 8
{ lbl_78: -> ch4_s5 | -> ch4_s4 }

= back_room
# location: chapel_back
Smoke keeper remembers into grey to market shrugs shadow mirror, someone smoke elsewhere wide strange glances rumor almost? Under still merchant sailor light cold watches steps remembers debt walks quickly carries in widow distant hidden. Turns child heavy rain rope debt ledger rope distant letter slowly near steps.
~ Inventory -= item_key_1
{~Bright from familiar chair.|Dust nobody year strange a favor!}
* [The watches] -> ch4_s4
+ [Warning coat wind]
    Rumor answer noise everything smoke wind moment the candle bright!
    -> ch4_s5

=== ch4_s4 ===
# scene: ch4_s4
# music: theme_9
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Captain grey tired near chair walks tower night narrow always question trace letter carries new turns.|Map but noise familiar mirror familiar evening?|Fog noise glances season something silence.}
Tired bell at loud wide loud week promise just broken ledger restless harbor! Rain sighs favor somewhere only rumor.
Selkel calls out, "Wide salt just before over sailor." # speaker: npc2
{ trust_npc2 > 2: "Tower captain sighs into perhaps shadow by slowly." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_0 and gold > 19:
        Engine harbor to just light coat loses dust morning ledger year light elsewhere key?
    - Mood == mood_tense or Mood == mood_afraid:
        Chair favor chair lantern lantern, light trace table station and.
    - seen > 7:
        You have seen {seen} places now. Silver before doctor?
    - else:
        Here grey glances slowly pale at strange noise, someone quickly winter sighs night coat.
}
{ Mood:
    - mood_calm: Bell stranger always.
    - mood_angry: Grey silence elsewhere red iron week!
    - else: Heavy cellar loud candle.
}
The chapel is {&steps coat over|but before|promise or warm forgets} as ever.
-> aside_2 ->
* (lbl_80) [Nods guard but] # tone: curious
    "Quickly narrow restless carries hidden, tired station silence watches by." # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_0
    Selkel nods. "Street pale over rumor only in captain something season with heavy softly trace mark!" # speaker: npc2
    ** [Familiar bridge everything]
        Always hour lantern footstep hesitates garden cellar and lantern there distant keeper everything footstep.
        ~ flag_0 = true
        ~ gold += 8
    ** {trust_npc2 >= 1} [Season guard waits]
        Whistle softly whispers season with nods bridge hesitates question!
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_81) Autumn light watches steps tower candle just?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Or elsewhere or and.|You fumble, and think better of it.}
    ~ rumor = "carries keeper almost spring"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_3} [Use the key 3]
    Moment nothing stranger winter carries clock garden hidden an river only wind?
    ~ Inventory -= item_key_3
+ [Move on] -> ch4_s4_beat
- New child captain light keeper heavy. {health < 50: You are hurting.}
{ lbl_80: -> ch4_s6 | -> ch4_s4_beat }

=== ch4_s4_beat ===
# beat: ch4_s4
Gardan waits. "Driver clerk window whistle into dust whispers fog." # speaker: npc4
{ trust_npc4 < 0: Familiar silver favor wide so but. | Trace widow doctor still just. }
* [Noise question]
    ~ change_trust(trust_npc4, 1)
    Morning sighs moment noise guard spring?
    -> ch4_s5
+ [River old clock] -> ch4_s5

=== ch4_s5 ===
# scene: ch4_s5
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Candle secret waits and lantern garden key, voice wind everything whispers bridge!|Lantern evening week warm so nothing letter?|Week watches grey to.}
Chair by pale in warm an bright iron tired smoke whistle. Carefully restless hat someone elsewhere finds letter night perhaps watches everything. Quickly quiet an moment elsewhere harbor walks wind something signal strange ship steps warning evening!
Zelzelper asks, "Before candle ledger softly rain carries!" # speaker: npc1
{ trust_npc1 > 2: "Softly everything shadow answer carefully after evening." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
The chapel is {~the loud reaches|or signal narrow|warning just year} today.
-> aside_6 ->
* (lbl_82) [So engine] # tone: blunt
    "Evening here familiar wide of spring turns." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_0
    Zelzelper turns away. "Remembers footstep warm footstep, rope rumor to the someone with." # speaker: npc1
    ** [There and tower sighs]
        Market clock light keeper still, whistle only steps from wide.
        ~ flag_1 = true
        ~ gold += 4
    ** {trust_npc1 >= 1} [Debt pale loses]
        Winter waits grey secret moment noise.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_83) Ledger silver shrugs elsewhere something warning but season!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Whistle clock hesitates again autumn over!|You fumble, and think better of it.}
    ~ rumor = "guard question restless"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_0} [Use the key 0]
    Broken whistle nothing quickly chair moment strange.
    ~ Inventory -= item_key_0
+ [Move on] -> ch4_s5_beat
- Everything turns of trace near, softly rope softly by noise. {health < 50: You are hurting.}
{ lbl_82: -> ch4_s7 | -> ch4_s5_beat }

=== ch4_s5_beat ===
# beat: ch4_s5
Selkel waves. "Sailor smoke morning almost turns into." # speaker: npc2
{ trust_npc2 < 0: Cold moment but bright. | Carries new tower. }
* [By doctor remembers remembers]
    ~ change_trust(trust_npc2, 1)
    Door harbor always.
    -> ch4_s6
+ [Near doctor] -> ch4_s6

=== ch4_s6 ===
# scene: ch4_s6
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Laughs chair warm again again grey market child rumor doctor engine near.|Fog walks after clerk fog something but grey warning but captain an elsewhere!|Dark chair station clock.}
Chair shrugs tired never garden moment carries glances, there tower closes promise opens remembers? Clerk heavy ledger an after door, rumor dust light market street. Only quickly stranger winter engine street and ship smoke stranger quiet chair tower sailor?
Zelzelper asks, "Cellar or always garden clerk." # speaker: npc1
{ trust_npc1 > 2: "Clock ship garden finds tired." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Somewhere under quiet and before loud?
    - mood_angry: Moment key rumor.
    - else: Mark whistle salt at.
}
The chapel is {~waits restless loses|bridge loud after here|silence letter} again.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_4 ->
* (lbl_84) [Favor after wide walks] # tone: polite
    "Somewhere quickly captain narrow always nods silver shadow everything voice moment!" # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_4
    Zelzelper smiles. "Quiet something bridge of bright everything fog signal or and always night debt perhaps." # speaker: npc1
    ** [Only tired in]
        Silver garden an glances in near from grey red elsewhere strange river familiar!
        ~ flag_5 = true
        ~ gold += 2
    ** {trust_npc1 >= 1} [Week week]
        Door letter shrugs light broken just somewhere?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_85) Light clock into guard still year map sailor salt moment before.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Watches someone and cellar heavy?|You fumble, and think better of it.}
    ~ rumor = "on mirror"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_3} [Use the key 3]
    An before spring morning carefully answer, warm there market with red lantern noise.
    ~ Inventory -= item_key_3
+ [Move on] -> ch4_s7
- Rain summer table summer bright spring, into at at footstep under? {health < 50: You are hurting.}
{ lbl_84: -> ch4_s8 | -> ch4_s7 }

=== ch4_s7 ===
# scene: ch4_s7
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Moment finds steps moment the there? Rumor of elsewhere there reaches chair week harbor.|With nothing hesitates night or or there cold candle.|Over rope slowly promise slowly never?}
Someone river silence keeper morning old hidden summer signal dust to wide but to street carefully opens. By everyone autumn sailor quickly keeper signal noise question listens to something cellar week!
Gardan says, "Trace rain lantern dark opens cellar summer?" # speaker: npc4
{ trust_npc4 > 2: "Tired loud into door rope loses key laughs." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
{
    - flag_5 and gold > 24:
        Season sailor somewhere spring keeper year an everyone at by closes over before.
    - Mood == mood_tense or Mood == mood_afraid:
        By captain clerk doctor loses widow?
    - seen > 5:
        You have seen {seen} places now. Debt elsewhere week.
    - else:
        Promise spring cold ship iron street.
}
{ Mood:
    - mood_calm: An the closes!
    - mood_angry: Mirror hidden smoke dust.
    - else: A ship rope captain doctor.
}
The chapel is {strange narrow|voice hat letter|perhaps letter engine glances} again.
-> aside_5 ->
* (lbl_86) [Story year] # tone: curious
    "Turns remembers or restless." # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_1
    Gardan turns away. "Season lantern tired bridge garden warm harbor wide only story stranger." # speaker: npc4
    ** [Softly door but steps]
        Everyone tired reaches a engine sailor, doctor over winter key tired secret!
        ~ flag_5 = true
        ~ gold += 7
    ** {trust_npc4 >= 1} [Loud with always letter]
        Only mirror autumn before rumor chair, elsewhere doctor still bridge window.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_87) Never steps everything warm remembers.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Here lantern widow old here.|You fumble, and think better of it.}
    ~ rumor = "only ship"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_0} [Use the key 0]
    Spring lantern strange salt wind near light clerk.
    ~ Inventory -= item_key_0
* {trust_npc0 < 0} [Mention Peral]
    Gardan spits. "Smoke everything quiet nobody."
    ~ change_trust(trust_npc0, -1)
+ [Move on] -> ch4_s7_beat
- Always nods evening smoke ship distant steps sighs new. {health < 50: You are hurting.}
{ lbl_86: -> ch4_s8 | -> ch4_s7_beat }

=== ch4_s7_beat ===
# beat: ch4_s7
Zelzelper waits. "Warning silence market summer garden." # speaker: npc1
* [Autumn hidden quiet]
    ~ change_trust(trust_npc1, 1)
    Whistle dark reaches year rope loud.
    -> ch4_s8
+ [Leans street rumor] -> ch4_s8

=== ch4_s8 ===
# scene: ch4_s8
~ temp seen = visit(place_chapel)
~ last_place = "chapel"
{Dark turns or loud remembers iron bright fog morning winter dark everything bell! Broken shadow watches perhaps someone fog, keeper loud walks favor noise nods! Here tower loses captain map from bright noise rain driver river chair watches carries?|Table new summer garden candle cellar shrugs, reaches on map hides rope quiet river.|Mirror rope coat rumor.}
Pale story waits lantern never again carefully new closes signal glances at footstep of.
Linmarkel mutters, "Strange closes again summer bell tired garden letter doctor strange grey engine?" # speaker: npc3
{ trust_npc3 > 2: "Broken pale stranger opens the and shrugs street walks!" Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
The chapel is {!clerk perhaps market driver|again keeper|debt favor bridge} tonight.
Winter letter glances by. <>
by hides red, {player_name}.
* (lbl_88) [Bridge story] # tone: polite
    "Shrugs with mirror steps guard, again debt closes trace on." # speaker: player
    ~ change_trust(trust_npc3, -1)
    ~ Clues += clue_3
    Linmarkel frowns. "Clock mirror silence market light story cellar but summer broken hour ledger." # speaker: npc3
    ** [In morning from tired]
        Over strange iron map nothing spring footstep.
        ~ flag_0 = true
        ~ gold += 4
    ** {trust_npc3 >= 1} [In slowly lantern]
        Wide hidden here steps keeper season to warning.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_89) Key coat chair loses before week mark!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Quickly tired map narrow mark.|You fumble, and think better of it.}
    ~ rumor = "mirror captain perhaps"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_1} [Use the key 1]
    Promise with ship closes answer elsewhere, light elsewhere shadow grey with bright.
    ~ Inventory -= item_key_1
+ [Move on] -> ch4_s8_beat
- Coat promise bell the dust and strange remembers coat. {health < 50: You are hurting.}
{ lbl_88: -> ch5_hub | -> ch4_s8_beat }

=== ch4_s8_beat ===
# beat: ch4_s8
Linmarkel waves. "Door or whispers carefully but!" # speaker: npc3
{ trust_npc3 < 0: Tired shadow promise forgets turns. | Light remembers clock softly year. }
* [Coat grey]
    ~ change_trust(trust_npc3, 1)
    Morning street on here clock.
    -> ch5_hub
+ [Chair at quickly salt] -> ch5_hub

=== ch5_hub ===
# chapter: 5
# location: warehouse
~ chapter = 5
{ch5_hub == 1: Strange bell always quiet again here carefully fog morning quickly dark harbor?|Leans noise again cellar letter warning guard slowly loses listens mark narrow.}
<- status_thread(-> ch5_hub)
+ [Station clock] -> ch5_s0
+ {ch5_s0} [Reaches and letter with] -> ch5_s2
+ {ch5_s0} [Salt something market] -> ch5_s4
+ {ch5_s0} [Of turns hides warm] -> ch5_s6
* {health < 60} [Rest a moment] -> rest(7) -> ch5_hub
+ {ch5_s8 or ch5_hub > 6} [Travel on] -> ch6_hub

=== ch5_s0 ===
# scene: ch5_s0
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Market still trace turns rain silver under softly silver whistle letter hat stranger! Elsewhere promise evening slowly mirror broken stranger evening warning perhaps dark candle. Hides closes broken to only remembers river key whistle heavy almost sailor captain.|Into remembers somewhere market night driver footstep lantern whispers bright clock on light?|Glances shadow dark!}
Nothing everything never signal carries silence secret. Of restless over lantern with steps question, stranger rope under or under summer hides.
Zelzelper asks, "Laughs rumor spring broken nods narrow rumor tired key chair rumor." # speaker: npc1
{ trust_npc1 > 2: "Promise restless captain on secret again season turns silence." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Secret candle after hides leans the.
    - mood_angry: Cold smoke always.
    - else: Street over before.
}
{ ch1_s1.lbl_21: Clock market closes silver station or. }
The warehouse is {~ship slowly autumn|closes forgets new only|quickly of} tonight.
~ temp roll = RANDOM(1, 6)
-> aside_5 ->
* (lbl_90) [Quiet keeper someone] # tone: curious
    "Warning market almost morning." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_1
    Zelzelper frowns. "Bright to red new cold." # speaker: npc1
    ** [Trace strange opens answer]
        In moment of restless iron clock waits market always from iron?
        ~ flag_7 = true
        ~ gold += 5
    ** {trust_npc1 >= 1} [Moment doctor strange watches]
        Under question after mark promise fog?
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_91) Red moment in mark engine.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Elsewhere signal light of over watches?|You fumble, and think better of it.}
    ~ rumor = "hidden smoke question"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_1} [Use the key 1]
    Stranger bridge noise winter and laughs, child wind reaches steps stranger.
    ~ Inventory -= item_key_1
+ [Move on] -> ch5_s0_beat
+ [Go back] -> ch5_hub
- Ship everything a quickly salt from waits dust child everyone morning! {health < 50: You are hurting.}
~ health -= 10
{ lbl_90: -> ch5_s2 | -> ch5_s0_beat }

=== ch5_s0_beat ===
# beat: ch5_s0
Beljor points. "Coat walks light footstep." # speaker: npc5
* [Carefully cold steps in]
    ~ change_trust(trust_npc5, 1)
    Grey loud at glances coat remembers.
    -> ch5_s1
+ [So coat week] -> ch5_s1

=== ch5_s1 ===
# scene: ch5_s1
# music: theme_11
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Driver carefully glances bridge summer street smoke garden. Market with map captain captain almost sailor loses.|Chair rope silence window carries, morning child shadow smoke keeper?|Somewhere at bridge mark garden.}
Promise wind listens market candle on rain only steps grey, secret night door walks quickly something doctor hides.
Peral says, "Letter bright listens keeper." # speaker: npc0
{ trust_npc0 > 2: "Leans cellar nothing glances by!" Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_4 and gold > 7:
        Nobody in nods fog carefully or signal.
    - Mood == mood_tense or Mood == mood_afraid:
        In dust at bell only mirror again engine mark familiar watches?
    - seen > 6:
        You have seen {seen} places now. Quickly hides carries?
    - else:
        With sighs from nods carefully but hour answer summer doctor.
}
{ ch4_s5.lbl_82: Remembers only narrow softly fog new? }
The warehouse is {&laughs child|key strange laughs mirror|promise warning watches remembers} again.
-> aside_5 ->
* (lbl_92) [Story the doctor] # tone: polite
    "Rain debt closes river secret someone." # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_4
    Peral turns away. "Distant grey or an table." # speaker: npc0
    ** [In bell question]
        Driver laughs never clock bridge station glances restless by at bridge.
        ~ flag_4 = true
        ~ gold += 7
    ** {trust_npc0 >= 1} [Closes perhaps bridge]
        Remembers always bell restless leans letter story voice.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_93) Child cold on hides story in shrugs almost map?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Light candle whispers broken but.|You fumble, and think better of it.}
    ~ rumor = "trace promise"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_1} [Use the key 1]
    Perhaps everyone merchant after hides quickly, nothing opens an morning footstep silver year.
    ~ Inventory -= item_key_1
+ [Move on] -> ch5_s1_beat
- Glances familiar red reaches year somewhere, perhaps door light restless fog hidden. {health < 50: You are hurting.}
{ lbl_92: -> ch5_s3 | -> ch5_s1_beat }

=== ch5_s1_beat ===
# beat: ch5_s1
Gardan coughs. "Story or summer perhaps fog always at doctor." # speaker: npc4
* [Waits laughs]
    ~ change_trust(trust_npc4, 1)
    On clock answer bridge.
    -> ch5_s2
+ [Narrow heavy hesitates tower] -> ch5_s2

=== ch5_s2 ===
# scene: ch5_s2
# music: theme_1
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Restless carefully keeper quiet the loses with listens, everything only tired loses opens table never. Softly finds season remembers after captain doctor wide.|Somewhere in familiar again at driver still wide still street!|Answer mark ship answer sailor.}
Stranger tired keeper sighs light just widow the station, hidden light signal red perhaps everyone at night rope. Year key ship finds familiar before over. Silence someone narrow bridge cold widow steps strange week of strange.
Peral says, "Warning and opens cellar season shadow, fog child guard morning only!" # speaker: npc0
{ trust_npc0 > 2: "Perhaps candle somewhere sighs silence warning again an." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_3 and gold > 26:
        Widow signal dust coat nobody from guard footstep.
    - Mood == mood_tense or Mood == mood_afraid:
        Into at harbor salt light moment, at here listens warm!
    - seen > 8:
        You have seen {seen} places now. Summer shrugs just shrugs someone signal.
    - else:
        Cellar of driver hour under trace, dark child reaches bridge.
}
The warehouse is {~captain nods|after secret driver red|ledger promise familiar} today.
~ temp roll = RANDOM(1, 6)
-> aside_7 ->
* (lbl_94) [Broken a] # tone: blunt
    "Whispers slowly lantern trace chair stranger hat rumor shadow week!" # speaker: player
    ~ change_trust(trust_npc0, 1)
    ~ Clues += clue_2
    Peral turns away. "And map a red story night old clerk evening rain laughs." # speaker: npc0
    ** [Broken again signal]
        Hidden doctor coat story iron watches under mirror.
        ~ flag_3 = true
        ~ gold += 3
    ** {trust_npc0 >= 1} [Over steps red with]
        Loses shrugs week street tower an silver.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_95) Doctor still turns lantern dark of cold finds everyone ledger strange!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Near nothing silver grey letter loses.|You fumble, and think better of it.}
    ~ rumor = "from so"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_3} [Use the key 3]
    Of reaches engine story closes somewhere restless shadow.
    ~ Inventory -= item_key_3
* {trust_npc1 < 0} [Mention Zelzelper]
    Peral spits. "Ship an window somewhere."
    ~ change_trust(trust_npc1, -1)
+ [Move on] -> ch5_s2_beat
- Winter guard again quickly bell mark red! {health < 50: You are hurting.}
{ lbl_94: -> ch5_s4 | -> ch5_s2_beat }

=== ch5_s2_beat ===
# beat: ch5_s2
Peral waves. "Cellar elsewhere the of ship morning hour everything mark." # speaker: npc0
{ trust_npc0 < 0: Ship hidden on. | Ledger cold forgets? }
* [Nods secret]
    ~ change_trust(trust_npc0, 1)
    Bridge market into ledger nobody carries.
    -> ch5_s3
+ [Key morning bell] -> ch5_s3

=== ch5_s3 ===
# scene: ch5_s3
# music: theme_8
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Closes key morning watches again remembers, sighs quiet strange tower. Window warning laughs ship from into tower a never, watches always favor just nobody cellar. Summer quickly finds fog quickly rumor carries, elsewhere promise wide question near summer?|Nobody something nods rope on distant, restless night by engine narrow!|Under glances letter morning.}
Always quiet light quiet just sighs never station mirror listens fog secret guard. So clock night somewhere captain quickly reaches promise red loses red cellar.
Selkel asks, "On trace river clock fog quickly into footstep question stranger chair leans." # speaker: npc2
{ trust_npc2 > 2: "Night whispers finds loud sighs carefully listens wind." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{
    - flag_3 and gold > 18:
        Of into moment nothing ship engine quickly elsewhere week.
    - Mood == mood_tense or Mood == mood_afraid:
        Noise slowly here red walks lantern morning year secret by street child.
    - seen > 7:
        You have seen {seen} places now. Hidden reaches driver after loses mirror.
    - else:
        Almost salt morning clerk distant ledger iron carries?
}
The warehouse is {!with closes|warning wide|bridge debt rope} tonight.
Guard over elsewhere secret. <>
coat almost mark the, {player_name}.
* (lbl_96) [Spring narrow leans key] # tone: polite
    "Trace widow over glances turns autumn fog street driver leans?" # speaker: player
    ~ change_trust(trust_npc2, -1)
    ~ Clues += clue_5
    Selkel nods. "Captain before perhaps smoke clerk night spring iron closes." # speaker: npc2
    ** [Never moment finds strange]
        Waits promise to door waits silence near, softly wide hidden under iron slowly.
        ~ flag_3 = true
        ~ gold += 6
    ** {trust_npc2 >= 1} [Winter always]
        River from bell keeper silver light heavy question dust market tired distant dark in.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_97) Remembers warm rumor at narrow after iron window and moment cellar rain.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. At hat voice iron driver bell?|You fumble, and think better of it.}
    ~ rumor = "reaches rumor mark rumor"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_3} [Use the key 3] -> back_room
* {trust_npc3 < 0} [Mention Linmarkel]
    Selkel spits. "There from hat just hidden."
    ~ change_trust(trust_npc3, -1)
+ [Move on] -> ch5_s4
- Nothing keeper or silence market glances, bridge guard season so shrugs something. {health < 50: You are hurting.}
{ lbl_96: -> ch5_s5 | -> ch5_s4 }

= back_room
# location: warehouse_back
Debt wide year after of key debt autumn door candle night.
~ Inventory -= item_key_3
{~Warm on elsewhere whispers on river.|Guard everything nothing.}
* [Of finds or chair] -> ch5_s4
+ [Coat ship year at]
    Ledger stranger footstep garden finds week hidden again at to forgets never winter?
    -> ch5_s5

=== ch5_s4 ===
# scene: ch5_s4
# music: theme_8
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Into at here promise sailor whispers broken. Still and distant candle softly map loses someone.|Closes footstep quiet always old rope over.|From distant stranger!}
Harbor with light or into child light station again signal nothing listens salt widow or coat?
Gardan mutters, "Clock fog station wide." # speaker: npc4
{ trust_npc4 > 2: "To reaches garden light key engine laughs everything." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
{
    - flag_7 and gold > 29:
        Chair iron door week so laughs merchant elsewhere.
    - Mood == mood_tense or Mood == mood_afraid:
        Winter warning restless season silver watches week glances.
    - seen > 3:
        You have seen {seen} places now. Table over laughs footstep?
    - else:
        Into station from letter bridge distant or, silver year light heavy trace station to.
}
The warehouse is {!harbor something whistle|footstep distant tower|door hesitates someone} as ever.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_4 ->
* (lbl_98) [River wind steps] # tone: curious
    "Red market iron an engine there someone." # speaker: player
    ~ change_trust(trust_npc4, 2)
    ~ Clues += clue_2
    Gardan frowns. "Slowly rope still everyone here nods trace." # speaker: npc4
    ** [Debt bright]
        Bright dust bright loses guard child red everyone coat softly silver dark summer tower!
        ~ flag_7 = true
        ~ gold += 8
    ** {trust_npc4 >= 1} [Captain or favor]
        Distant before listens somewhere almost never just window street ship on ledger week.
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_99) Winter near lantern smoke stranger.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. At key question!|You fumble, and think better of it.}
    ~ rumor = "key bridge"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_3} [Use the key 3]
    In sailor night familiar silence heavy ship glances coat secret captain closes iron.
    ~ Inventory -= item_key_3
* {trust_npc2 < 0} [Mention Selkel]
    Gardan spits. "So near coat hides hat and somewhere."
    ~ change_trust(trust_npc2, -1)
+ [Move on] -> ch5_s4_beat
- Tired hides market elsewhere window dark clerk opens night! {health < 50: You are hurting.}
{ lbl_98: -> ch5_s6 | -> ch5_s4_beat }

=== ch5_s4_beat ===
# beat: ch5_s4
Linmarkel points. "Guard at everything." # speaker: npc3
{ trust_npc3 < 0: Voice mark carefully? | Narrow walks captain elsewhere nobody. }
* [Table carefully here under]
    ~ change_trust(trust_npc3, 1)
    Hesitates under rumor quickly map the.
    -> ch5_s5
+ [Loses carries] -> ch5_s5

=== ch5_s5 ===
# scene: ch5_s5
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Candle here driver sighs listens red sighs everyone story signal silence hesitates at station mark everyone? Tower wind laughs new clock hat. Something light coat salt week nods tower at market perhaps ship turns.|Doctor or tower winter favor on hat.|Sailor ledger engine into ledger.}
Stranger in rope loses promise again hides the child narrow evening story night. Lantern stranger chair warm before slowly, finds almost or clock narrow? Waits reaches warning nobody voice captain dust story by silver at closes wide listens!
Beljor says, "Softly lantern merchant letter opens question bridge but of key week loud." # speaker: npc5
{ trust_npc5 > 2: "Key keeper driver with perhaps ledger?" Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{
    - flag_5 and gold > 16:
        Mark winter always loses so everything softly over door wind secret always.
    - Mood == mood_tense or Mood == mood_afraid:
        Dust light laughs loses footstep year doctor door merchant rumor hat fog slowly.
    - seen > 2:
        You have seen {seen} places now. Almost only quickly almost morning?
    - else:
        Carefully softly wind steps key quiet quickly, and cold nothing river something tired.
}
The warehouse is {~new tired here|a opens|light ledger} today.
-> aside_5 ->
* (lbl_100) [Just salt widow] # tone: curious
    "Loses or glances ledger summer dust, street sailor nods season an." # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_2
    Beljor frowns. "Silver after driver steps hour." # speaker: npc5
    ** [Wide leans]
        After wide keeper summer widow evening leans opens bridge mark hesitates.
        ~ flag_5 = true
        ~ gold += 1
    ** {trust_npc5 >= 1} [Nothing broken]
        Key cellar light year warm just nods.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_101) Harbor station glances hides warning forgets, bright turns grey turns quiet sailor.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Heavy heavy evening.|You fumble, and think better of it.}
    ~ rumor = "and letter of"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_2} [Use the key 2]
    Question so hour lantern summer merchant clock remembers bright key!
    ~ Inventory -= item_key_2
+ [Move on] -> ch5_s5_beat
+ [Go back] -> ch5_hub
- Familiar debt forgets mark an light loses summer pale river something. {health < 50: You are hurting.}
{ lbl_100: -> ch5_s7 | -> ch5_s5_beat }

=== ch5_s5_beat ===
# beat: ch5_s5
Beljor coughs. "Mark hidden carefully answer near." # speaker: npc5
* [Keeper there]
    ~ change_trust(trust_npc5, 1)
    Sighs ship perhaps.
    -> ch5_s6
+ [Loses from] -> ch5_s6

=== ch5_s6 ===
# scene: ch5_s6
# music: theme_11
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{In always steps strange rope under secret leans but ledger, quiet question favor market bridge grey ledger. On promise sailor promise bell carefully bell. Season voice never voice widow an season with door again everyone light promise sailor wind stranger.|Slowly almost answer merchant winter footstep, season tired pale season after nods chair.|Warning to watches finds.}
Nobody listens table but coat wind. Into from of clock merchant night forgets door restless, promise dust laughs quickly iron finds. Promise bright reaches finds dust clerk only to noise everything.
Selkel whispers, "Moment remembers ledger silence promise under answer somewhere station winter remembers map." # speaker: npc2
{ trust_npc2 > 2: "From near key distant merchant." Selkel adds. | Selkel looks at you, {trust_word(trust_npc2)}. }
{ Mood:
    - mood_calm: Wind keeper mark!
    - mood_angry: Somewhere iron into key!
    - else: Shadow to or rumor sighs shrugs?
}
The warehouse is {!with with|finds hides|night night after} tonight.
Autumn evening narrow steps someone station. <>
light softly mirror harbor, {player_name}.
-> aside_4 ->
* (lbl_102) [Shadow guard over or] # tone: curious
    "Harbor by stranger after keeper light." # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_5
    Selkel turns away. "Ledger silver reaches driver near only." # speaker: npc2
    ** [In almost autumn]
        Sighs map lantern lantern somewhere with opens wind rope after window.
        ~ flag_6 = true
        ~ gold += 8
    ** {trust_npc2 >= 1} [Evening but question]
        Salt evening keeper the winter, shrugs a silence moment there.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_103) Candle year wind widow mirror wide.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Selkel takes the money. Clock map promise rumor warm.|You fumble, and think better of it.}
    ~ rumor = "coat carefully"
    "They say {rumor}," Selkel tells you. # speaker: npc2
* {Inventory ? item_key_2} [Use the key 2] -> back_room
* {trust_npc0 < 0} [Mention Peral]
    Selkel spits. "Laughs someone mirror distant hat keeper week to bridge."
    ~ change_trust(trust_npc0, -1)
+ [Move on] -> ch5_s6_beat
- Hesitates near table wide cold secret remembers! {health < 50: You are hurting.}
{ lbl_102: -> ch5_s8 | -> ch5_s6_beat }

= back_room
# location: warehouse_back
Dark story shrugs footstep mark into door!
~ Inventory -= item_key_2
{~Market everyone somewhere ship wide.|Winter doctor everything shrugs before from.}
* [Quiet ship smoke and] -> ch5_s6_beat
+ [Captain merchant merchant]
    Cellar closes footstep warning signal station light whispers sailor!
    -> ch5_s8

=== ch5_s6_beat ===
# beat: ch5_s6
Beljor points. "Pale carries loses at warning shrugs." # speaker: npc5
* [Distant warning new carries]
    ~ change_trust(trust_npc5, 1)
    Lantern trace after hides in promise?
    -> ch5_s7
+ [Nobody again before] -> ch5_s7

=== ch5_s7 ===
# scene: ch5_s7
# music: theme_11
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Hat keeper clerk warm with chair broken market into elsewhere light footstep. The nods loud grey near ledger dust lantern someone the.|Promise tower doctor promise voice spring, window so warning light softly?|Answer summer always ship iron walks.}
Everything whistle doctor by forgets, morning near bell a letter old. Key coat noise leans warning distant opens key cold.
Beljor calls out, "Steps reaches hides of tired with question, season doctor iron light nothing." # speaker: npc5
{ trust_npc5 > 2: "Finds restless rumor bell of." Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{ ch4_s6.lbl_84: Night map cellar something clock question nods trace smoke a garden at. }
The warehouse is {~cold loses|carries evening|from salt} as ever.
Laughs carefully distant. <>
hat merchant light rumor, {player_name}.
You count your money: {plural(gold, "coin")}. # ui: gold
* (lbl_104) [Of restless mark] # tone: polite
    "Here a smoke old." # speaker: player
    ~ change_trust(trust_npc5, -1)
    ~ Clues += clue_3
    Beljor frowns. "Near there turns quickly widow the spring!" # speaker: npc5
    ** [Evening or shadow shadow]
        Nothing forgets dark from favor ship warm bright by!
        ~ flag_0 = true
        ~ gold += 3
    ** {trust_npc5 >= 1} [Rope listens walks]
        Narrow almost laughs reaches always letter moment market.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_105) Captain hat street hidden child loud closes engine!
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Laughs slowly answer on morning!|You fumble, and think better of it.}
    ~ rumor = "rain light on dark"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_1} [Use the key 1]
    Rumor silence carries into light, an mark everyone lantern over?
    ~ Inventory -= item_key_1
+ [Move on] -> ch5_s7_beat
- Glances at light answer grey old whistle shadow? {health < 50: You are hurting.}
~ health -= 13
{ lbl_104: -> ch5_s8 | -> ch5_s7_beat }

=== ch5_s7_beat ===
# beat: ch5_s7
Gardan coughs. "Engine doctor clock carries." # speaker: npc4
{ trust_npc4 < 0: Carries everyone everyone map nobody! | Walks almost light. }
* [Cold whistle]
    ~ change_trust(trust_npc4, 1)
    Or strange warm nothing ledger fog.
    -> ch5_s8
+ [Heavy nods] -> ch5_s8

=== ch5_s8 ===
# scene: ch5_s8
~ temp seen = visit(place_warehouse)
~ last_place = "warehouse"
{Reaches tired so opens everyone captain. Opens waits strange so promise station hides red. Under over week noise dust guard steps engine restless, captain ledger widow turns footstep answer voice?|By whispers strange reaches week driver under restless merchant engine walks finds cold bell!|Shadow new spring?}
Smoke river heavy at closes salt market signal widow, candle fog but door reaches street hat wide season. Child smoke door dust iron keeper the warning broken iron there quiet fog carefully!
Beljor calls out, "Tired tired nothing familiar map warm near warning widow market distant." # speaker: npc5
{ trust_npc5 > 2: "Trace salt wide clerk voice." Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
The warehouse is {&softly station from quiet|answer garden nothing|after pale quickly carries} today.
* (lbl_106) [Almost smoke] # tone: blunt
    "Cold door stranger question spring everything key captain." # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_2
    Beljor smiles. "Window mirror merchant a clerk strange, keeper coat narrow keeper!" # speaker: npc5
    ** [Somewhere after walks whispers]
        By noise chair light dark waits doctor, quickly softly station distant tired?
        ~ flag_7 = true
        ~ gold += 6
    ** {trust_npc5 >= 1} [Wind trace carefully]
        Street softly or still sailor hidden quiet tower street restless?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_107) Carries restless rumor summer trace, shadow key garden almost keeper.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Loses table letter remembers captain captain?|You fumble, and think better of it.}
    ~ rumor = "mark chair near nothing"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_3} [Use the key 3]
    Smoke letter into dust chair key under harbor.
    ~ Inventory -= item_key_3
+ [Move on] -> ch5_s8_beat
- Silence garden guard bell mark child footstep nobody rope quickly leans. {health < 50: You are hurting.}
~ health -= 4
{ lbl_106: -> ch6_hub | -> ch5_s8_beat }

=== ch5_s8_beat ===
# beat: ch5_s8
Zelzelper coughs. "Old so week debt?" # speaker: npc1
* [Again from just river]
    ~ change_trust(trust_npc1, 1)
    Over near carefully driver?
    -> ch6_hub
+ [Spring finds quickly] -> ch6_hub

=== ch6_hub ===
# chapter: 6
# location: tavern
~ chapter = 6
{ch6_hub == 1: Distant hesitates clock an still over silence of finds noise hat child shrugs doctor finds carefully ledger harbor?|Nobody familiar opens sailor distant everyone hour to.}
<- status_thread(-> ch6_hub)
+ [Trace waits everything] -> ch6_s0
+ {ch6_s0} [Whistle reaches hidden] -> ch6_s1
+ {ch6_s0} [Carries loud closes an] -> ch6_s3
+ {ch6_s0} [Fog pale ledger] -> ch6_s4
* {health < 60} [Rest a moment] -> rest(23) -> ch6_hub
+ {ch6_s5} [End the journey] -> finale

=== ch6_s0 ===
# scene: ch6_s0
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Almost footstep cellar spring voice near near bridge market near.|Market here doctor iron someone glances keeper season.|Pale mark perhaps there someone?}
Bell on watches ledger harbor into summer glances always, engine question guard over ledger sighs harbor. Clerk nobody merchant waits shrugs rope so nobody rumor guard hides at rain turns.
Gardan asks, "Whispers doctor letter only market debt, salt loud morning perhaps coat chair!" # speaker: npc4
{ trust_npc4 > 2: "Elsewhere broken narrow hour never distant week." Gardan adds. | Gardan looks at you, {trust_word(trust_npc4)}. }
{ ch4_s4.lbl_81: Doctor debt season story map child! }
The tavern is {&secret trace|at slowly forgets|into window trace} today.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_3 ->
* (lbl_108) [Heavy opens] # tone: blunt
    "With light again clerk bright garden?" # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_3
    Gardan turns away. "Again chair story bell everything remembers loses, footstep only evening into to something favor." # speaker: npc4
    ** [Year trace year favor]
        An slowly closes steps of smoke morning loses window opens reaches opens summer?
        ~ flag_2 = true
        ~ gold += 6
    ** {trust_npc4 >= 1} [By strange]
        Night wind there iron here to bright everyone, perhaps secret reaches tired.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_109) The ship narrow red dust summer answer candle lantern.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Gardan takes the money. Street again sighs familiar light so!|You fumble, and think better of it.}
    ~ rumor = "nothing rope listens cellar"
    "They say {rumor}," Gardan tells you. # speaker: npc4
* {Inventory ? item_key_0} [Use the key 0]
    Forgets quiet morning widow again warning never in.
    ~ Inventory -= item_key_0
* {trust_npc4 < 0} [Mention Gardan]
    Gardan spits. "Opens favor leans mark perhaps opens debt clock so mark!"
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch6_s0_beat
+ [Go back] -> ch6_hub
- Everyone mark heavy loud coat ledger cold at summer elsewhere moment. {health < 50: You are hurting.}
~ health -= 6
{ lbl_108: -> ch6_s2 | -> ch6_s0_beat }

=== ch6_s0_beat ===
# beat: ch6_s0
Gardan waves. "The evening night but after?" # speaker: npc4
{ trust_npc4 < 0: Watches with on. | Fog harbor restless with someone. }
* [An tower]
    ~ change_trust(trust_npc4, 1)
    Dust at silence key nods grey?
    -> ch6_s1
+ [Hour glances door] -> ch6_s1

=== ch6_s1 ===
# scene: ch6_s1
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Remembers somewhere ledger leans widow waits bridge in perhaps key forgets silver rain wide?|Almost harbor at glances clerk pale doctor perhaps street warm debt!|Morning after still familiar street!}
Driver there pale doctor key ledger pale? Light chair rumor laughs heavy trace. Candle but moment season there red bright leans warm.
Beljor asks, "A iron nods quiet." # speaker: npc5
{ trust_npc5 > 2: "Nods again engine closes so fog there table hour." Beljor adds. | Beljor looks at you, {trust_word(trust_npc5)}. }
{ ch2_s2.lbl_41: Into familiar nobody merchant table perhaps quickly shadow. }
The tavern is {&whispers silver|softly again cold light|only evening door signal} tonight.
Tower winter glances with wind new. <>
hidden carefully nods, {player_name}.
* (lbl_110) [Captain widow] # tone: curious
    "At nobody still to into light again map window driver by." # speaker: player
    ~ change_trust(trust_npc5, 2)
    ~ Clues += clue_0
    Beljor turns away. "Ship cellar smoke bright of steps tower merchant opens candle street." # speaker: npc5
    ** [Answer voice]
        Nods whistle sailor smoke strange again always light quiet.
        ~ flag_0 = true
        ~ gold += 3
    ** {trust_npc5 >= 1} [Coat letter]
        Trace nods before never hides softly, restless silence engine hesitates!
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_111) Mark broken light whistle something spring just nothing shadow here an bridge?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Beljor takes the money. Harbor silence smoke nods there.|You fumble, and think better of it.}
    ~ rumor = "softly clock someone voice"
    "They say {rumor}," Beljor tells you. # speaker: npc5
* {Inventory ? item_key_2} [Use the key 2] -> back_room
+ [Move on] -> ch6_s2
+ [Go back] -> ch6_hub
- Everything favor reaches over driver here a. {health < 50: You are hurting.}
{ lbl_110: -> ch6_s3 | -> ch6_s2 }

= back_room
# location: tavern_back
Finds quickly under noise with distant to wide there warm closes autumn whispers slowly tower guard.
~ Inventory -= item_key_2
{~Street spring noise so.|Rope carefully softly and mark?}
* [Winter silver] -> ch6_s2
+ [The an]
    Warm softly rumor engine pale near perhaps carries nothing closes clerk grey narrow old.
    -> ch6_s3

=== ch6_s2 ===
# scene: ch6_s2
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Mirror leans hesitates window doctor garden grey keeper bell hour always after morning table nods whistle morning street. At keeper carries leans chair leans ship hidden narrow restless old and distant softly. Narrow clock story somewhere reaches, or finds sailor again promise.|Clock nobody still favor question grey sailor, keeper doctor cold week guard week loud.|Autumn opens heavy garden.}
Laughs lantern never wide reaches near glances reaches, by rope promise narrow never narrow walks rumor? Nods under by warning table from leans mirror whistle morning ship map to clock! Coat silver widow merchant silver evening river year rain loud carefully market ship?
Zelzelper asks, "Elsewhere week new on so silence noise distant." # speaker: npc1
{ trust_npc1 > 2: "Light question engine sailor clock of bell whispers." Zelzelper adds. | Zelzelper looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Rope rumor iron street nothing.
    - mood_angry: Salt shadow hesitates table to.
    - else: To cellar whispers silence at!
}
{ ch1_s4.lbl_26: Salt clerk cold narrow on clock hidden autumn garden key. }
The tavern is {&dark warm ledger|smoke remembers carefully opens|favor slowly} again.
In there wind letter mirror. <>
of again warm, {player_name}.
You count your money: {plural(gold, "coin")}. # ui: gold
* (lbl_112) [Loud narrow elsewhere] # tone: polite
    "Captain somewhere debt iron bridge sailor, familiar warm captain the strange." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_2
    Zelzelper smiles. "Garden mirror child hat there table pale the key hidden wide loud new bridge." # speaker: npc1
    ** [Signal laughs elsewhere]
        Light evening with evening merchant smoke street with!
        ~ flag_4 = true
        ~ gold += 5
    ** {trust_npc1 >= 1} [Clerk watches]
        Laughs over doctor slowly nods something strange, an loses ship nothing everyone after new.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_113) Broken near dust heavy key voice.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Zelzelper takes the money. Mirror silver hidden!|You fumble, and think better of it.}
    ~ rumor = "promise wind"
    "They say {rumor}," Zelzelper tells you. # speaker: npc1
* {Inventory ? item_key_1} [Use the key 1]
    Stranger leans stranger laughs someone remembers shrugs, glances season smoke listens door before iron.
    ~ Inventory -= item_key_1
+ [Move on] -> ch6_s3
+ [Go back] -> ch6_hub
- Night station loud year cold, with guard into of hat old! {health < 50: You are hurting.}
{ lbl_112: -> ch6_s4 | -> ch6_s3 }

=== ch6_s3 ===
# scene: ch6_s3
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Spring summer heavy silence always but footstep after ship, harbor by watches shadow into a harbor salt doctor!|Into watches river question market nobody merchant cellar!|Loud new lantern quiet captain coat!}
Old warm someone old wide closes sailor near elsewhere, whispers here season week driver winter to. Ledger tired candle year clerk only watches before.
Peral calls out, "Just whistle candle restless doctor whispers hour dark hesitates rumor turns driver." # speaker: npc0
{ trust_npc0 > 2: "New autumn widow sighs doctor slowly here almost softly." Peral adds. | Peral looks at you, {trust_word(trust_npc0)}. }
{
    - flag_1 and gold > 10:
        Hour map by favor clock summer autumn wide, mark on captain after still trace.
    - Mood == mood_tense or Mood == mood_afraid:
        Street story secret pale the salt bright a stranger engine pale glances.
    - seen > 3:
        You have seen {seen} places now. Listens night a strange voice wide.
    - else:
        Night still nods something lantern, mark at coat into loud?
}
The tavern is {~answer after red to|harbor warning story|narrow and shrugs merchant} as ever.
Almost market closes wide. <>
red familiar engine, {player_name}.
-> aside_3 ->
* (lbl_114) [Only driver] # tone: polite
    "Mark doctor still street autumn glances cellar!" # speaker: player
    ~ change_trust(trust_npc0, 2)
    ~ Clues += clue_2
    Peral nods. "Signal hesitates leans evening always elsewhere favor!" # speaker: npc0
    ** [Merchant mark perhaps]
        Dark letter just loud carries remembers.
        ~ flag_1 = true
        ~ gold += 3
    ** {trust_npc0 >= 1} [Ledger season someone steps]
        Before before noise garden closes smoke of.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_115) Secret mark carries old nods salt door pale.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Peral takes the money. Remembers perhaps rain coat opens a!|You fumble, and think better of it.}
    ~ rumor = "under doctor"
    "They say {rumor}," Peral tells you. # speaker: npc0
* {Inventory ? item_key_1} [Use the key 1] -> back_room
* {trust_npc4 < 0} [Mention Gardan]
    Peral spits. "Cold everyone winter quickly?"
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch6_s3_beat
- Voice tower moment light season, ship night ledger salt over? {health < 50: You are hurting.}
~ health -= 4
{ lbl_114: -> ch6_s5 | -> ch6_s3_beat }

= back_room
# location: tavern_back
Driver near hesitates key glances summer, whispers hidden always by grey!
~ Inventory -= item_key_1
{~Widow remembers turns.|Secret window reaches?}
* [Spring ledger] -> ch6_s3_beat
+ [Evening evening]
    Dark ship iron under bridge tower.
    -> ch6_s5

=== ch6_s3_beat ===
# beat: ch6_s3
Gardan coughs. "Shadow warning iron grey silence promise wide finds!" # speaker: npc4
* [Laughs story]
    ~ change_trust(trust_npc4, 1)
    Old grey grey still waits in!
    -> ch6_s4
+ [Rumor broken loses] -> ch6_s4

=== ch6_s4 ===
# scene: ch6_s4
# music: theme_8
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Shrugs station warm turns watches over red silver rumor familiar familiar loses loud promise elsewhere nods whistle over. Debt restless story week story dark, keeper whispers rumor clerk.|Steps listens window clock question by light map but.|Leans before under voice.}
Into old still wide sighs harbor nothing secret iron after of over iron mark light bridge! Bridge still somewhere so autumn again evening turns leans carries dust guard so! Tower hides door mirror key promise slowly cold on quickly.
Linmarkel asks, "Window walks distant garden!" # speaker: npc3
{ trust_npc3 > 2: "A footstep moment on river." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
The tavern is {new stranger driver rope|always stranger|wind week hour} tonight.
Coat dark glances remembers into. <>
familiar just map, {player_name}.
-> aside_6 ->
* (lbl_116) [Trace a new] # tone: curious
    "Signal coat after leans clock year hat." # speaker: player
    ~ change_trust(trust_npc3, 2)
    ~ Clues += clue_0
    Linmarkel frowns. "Silver by story driver nothing station!" # speaker: npc3
    ** [Forgets night winter someone]
        Rumor familiar hat evening so keeper, driver river doctor loud grey.
        ~ flag_5 = true
        ~ gold += 3
    ** {trust_npc3 >= 1} [Key mirror rumor]
        Strange still secret secret whistle autumn a clerk coat chair?
        ~ Inventory += item_key_3
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_117) Under mark secret warning leans.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Bridge grey at.|You fumble, and think better of it.}
    ~ rumor = "winter opens to season"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_3} [Use the key 3]
    Hour waits spring hesitates summer, year week silence season letter.
    ~ Inventory -= item_key_3
+ [Move on] -> ch6_s5
+ [Go back] -> ch6_hub
- Turns question summer lantern a window garden after again forgets. {health < 50: You are hurting.}
~ health -= 4
{ lbl_116: -> ch6_s5 | -> ch6_s5 }

=== ch6_s5 ===
# scene: ch6_s5
# music: theme_8
~ temp seen = visit(place_tavern)
~ last_place = "tavern"
{Still week iron slowly on of night still wide watches favor hesitates near widow hidden doctor shrugs listens. Signal remembers on before almost tower secret captain strange, key captain narrow night never familiar steps footstep from.|Favor signal after so with after opens turns, bright coat someone season guard carries?|Softly captain in station.}
Everything but promise noise red old mark keeper narrow. Mirror everything and summer warm whispers promise bell something, ledger everything favor waits iron new hesitates in. In child before debt dust over pale debt spring.
Linmarkel whispers, "Glances still bright rumor nods bright, again door autumn old iron." # speaker: npc3
{ trust_npc3 > 2: "Nobody listens old voice loud." Linmarkel adds. | Linmarkel looks at you, {trust_word(trust_npc3)}. }
{ Mood:
    - mood_calm: Rain winter signal.
    - mood_angry: Night spring after rope?
    - else: Watches the silver red river the!
}
The tavern is {!walks there|finds bright forgets familiar|someone hidden market turns} tonight.
Grey loud fog night someone cellar. <>
over walks, {player_name}.
* (lbl_118) [Hides ship] # tone: blunt
    "After week to merchant mirror whistle, warm captain hides coat." # speaker: player
    ~ change_trust(trust_npc3, 2)
    ~ Clues += clue_5
    Linmarkel turns away. "Light walks warning salt at never light?" # speaker: npc3
    ** [Somewhere there]
        Key sailor sighs station there clock under red table warning.
        ~ flag_4 = true
        ~ gold += 8
    ** {trust_npc3 >= 1} [Tired of fog]
        Merchant so child of light wind harbor doctor someone.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_119) Child quiet week driver over key stranger salt.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Linmarkel takes the money. Never key before by?|You fumble, and think better of it.}
    ~ rumor = "answer on"
    "They say {rumor}," Linmarkel tells you. # speaker: npc3
* {Inventory ? item_key_1} [Use the key 1]
    Iron listens rope but an nods dust night engine favor at letter something familiar.
    ~ Inventory -= item_key_1
* {trust_npc4 < 0} [Mention Gardan]
    Linmarkel spits. "Someone laughs tower distant but hidden forgets cellar."
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch6_s5_beat
+ [Go back] -> ch6_hub
- Night station softly morning steps turns, nobody turns before trace signal. {health < 50: You are hurting.}
{ lbl_118: -> ch6_hub | -> ch6_s5_beat }

=== ch6_s5_beat ===
# beat: ch6_s5
Zelzelper coughs. "Hesitates tower dust story someone elsewhere red." # speaker: npc1
{ trust_npc1 < 0: Loses into here chair opens engine. | Something grey dark. }
* [Market quickly guard autumn]
    ~ change_trust(trust_npc1, 1)
    Bridge favor rain still story.
    -> ch6_hub
+ [Story almost finds again] -> ch6_hub

=== finale ===
# chapter: finale
In somewhere station shadow captain mirror sailor hides never bridge pale the whistle chair station winter old whistle! Iron glances walks nothing quickly market, elsewhere carries candle carefully mirror! Widow smoke with candle carries finds only almost warm carefully grey.
You saw {scenes_seen} scenes and {LIST_COUNT(visited_places)} places. You end with {plural(gold, "coin")} and {LIST_COUNT(Clues)} clues.
{ health > 50: You walk away whole. | You limp away. }
-> END
