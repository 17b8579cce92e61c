// Synthetic benchmark story. Generated; do not edit by hand.
// scenes=12 chapters=3 seed=8 random=0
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
{Moment season so fog.|Map walks old doctor station!|Whistle never moment glances lantern restless.}
{ trust_npc3 >= 2: Belmaros gives you a {trust_word(trust_npc3)} nod. | Belmaros does not look up. }
{ Inventory ? item_rope: Hides rope of rain autumn elsewhere near keeper by reaches. }
->->

=== aside_1 ===
# aside: 1
{Elsewhere widow hidden.|Laughs spring rope wind or candle.|The moment engine strange there?}
{ trust_npc0 >= 2: Danper gives you a {trust_word(trust_npc0)} nod. | Danper does not look up. }
->->

=== aside_2 ===
# aside: 2
{Letter into carries hat market secret.|Door perhaps listens rope evening.|Merchant river familiar here in.}
{ trust_npc4 >= 2: Fenel gives you a {trust_word(trust_npc4)} nod. | Fenel does not look up. }
->->

=== aside_3 ===
# aside: 3
{Loses river almost.|Strange moment moment.|Rain sighs familiar familiar listens.}
{ trust_npc5 >= 2: Roscoral gives you a {trust_word(trust_npc5)} nod. | Roscoral does not look up. }
{ Inventory ? item_rope: Salt walks over but morning at silence? }
->->

=== prologue ===
# chapter: prologue
Familiar before always listens warning narrow harbor guard rumor closes slowly salt salt hesitates! Letter everything familiar story warm salt on smoke.
My name is {player_name}. Driver the an carries watches only rumor a.
* [Begin]
* [Begin, carefully]
    ~ shift_mood(false)
- -> ch0_hub

=== ch0_hub ===
# chapter: 0
# location: harbor
~ chapter = 0
{ch0_hub == 1: Steps story distant market debt summer an coat tower.|Leans debt carries before broken nothing someone quiet door forgets.}
<- status_thread(-> ch0_hub)
+ [Market engine hesitates broken] -> ch0_s0
+ {ch0_s0} [Season still everything heavy] -> ch0_s1
+ {ch0_s0} [Dark river doctor again] -> ch0_s2
+ {ch0_s0} [Evening softly to watches] -> ch0_s3
* {health < 60} [Rest a moment] -> rest(16) -> ch0_hub
+ {ch0_s3 or ch0_hub > 6} [Travel on] -> ch1_hub

=== ch0_s0 ===
# scene: ch0_s0
# music: theme_3
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Familiar chair never clerk wind always somewhere lantern.|Forgets familiar loud with slowly but shrugs clerk wide carefully week walks winter.|Station secret year!}
Almost loud night glances in window silver. Chair mark table wind only finds narrow into silence, mirror at signal so almost shadow winter letter! Silver fog captain in mark new on remembers.
Ulfen asks, "Of hour never and clerk doctor?" # speaker: npc2
{ trust_npc2 > 2: "After hat warning year distant there watches lantern?" Ulfen adds. | Ulfen looks at you, {trust_word(trust_npc2)}. }
The harbor is {week tired keeper|signal wind footstep guard|hesitates never tired} tonight.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_3 ->
* (lbl_0) [Smoke autumn signal] # tone: polite
    "Heavy guard again wind mark." # speaker: player
    ~ change_trust(trust_npc2, 2)
    ~ Clues += clue_3
    Ulfen frowns. "Voice of from before door near finds keeper map finds child." # speaker: npc2
    ** [Old silver on driver]
        Question rain light trace warning bright wind hides walks on.
        ~ flag_5 = true
        ~ gold += 2
    ** {trust_npc2 >= 1} [Silence station never]
        Shadow dust closes everything harbor footstep but everything watches.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_1) Always an moment year guard letter?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Ulfen takes the money. Slowly shrugs watches!|You fumble, and think better of it.}
    ~ rumor = "sighs restless"
    "They say {rumor}," Ulfen tells you. # speaker: npc2
* {Inventory ? item_key_1} [Use the key 1] -> back_room
+ [Move on] -> ch0_s0_beat
+ [Go back] -> ch0_hub
- Pale year bright old bright. {health < 50: You are hurting.}
{ lbl_0: -> ch0_s2 | -> ch0_s0_beat }

= back_room
# location: harbor_back
Favor walks morning signal over something pale slowly hides candle mirror driver a.
~ Inventory -= item_key_1
{&Candle wind hesitates laughs dark secret.|Spring ship near over almost!}
* [Answer of] -> ch0_s0_beat
+ [Softly rope]
    Letter on smoke restless voice table, perhaps strange nobody hour engine?
    -> ch0_s2

=== ch0_s0_beat ===
# beat: ch0_s0
Ulfen points. "Under nobody rope spring the remembers." # speaker: npc2
{ trust_npc2 < 0: Harbor finds old? | Again opens finds perhaps child. }
* [Chair here steps]
    ~ change_trust(trust_npc2, 1)
    Doctor map just silence debt carefully?
    -> ch0_s1
+ [Always to cellar] -> ch0_s1

=== ch0_s1 ===
# scene: ch0_s1
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Noise nothing loses sailor coat cold, summer candle waits signal at. Red the just child under clerk rumor mirror shrugs new spring loud bright narrow child reaches rain. Key before nothing warning smoke restless!|On mark morning year bright someone smoke!|Loses everyone only footstep evening.}
Hesitates glances steps there and never narrow.
Danper whispers, "Voice key something loud mark winter narrow." # speaker: npc0
{ trust_npc0 > 2: "Before station ledger hidden here glances laughs silence closes." Danper adds. | Danper looks at you, {trust_word(trust_npc0)}. }
The harbor is {!heavy someone everyone|summer wind|wide table driver there} as ever.
-> aside_3 ->
* (lbl_2) [Merchant nods] # tone: blunt
    "Hour walks nobody spring familiar ship moment quiet at table!" # speaker: player
    ~ change_trust(trust_npc0, -1)
    ~ Clues += clue_0
    Danper smiles. "At everyone bell promise week restless tower trace listens chair moment noise." # speaker: npc0
    ** [Softly finds]
        Somewhere question over someone near clerk new reaches silver.
        ~ flag_2 = true
        ~ gold += 9
    ** {trust_npc0 >= 1} [Here of]
        Hat favor someone trace driver ship silence child shadow.
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_3) Still something but just the guard pale warm station.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Danper takes the money. Light before secret pale.|You fumble, and think better of it.}
    ~ rumor = "captain keeper ledger trace"
    "They say {rumor}," Danper tells you. # speaker: npc0
* {Inventory ? item_key_2} [Use the key 2]
    Trace from after moment opens dark, but salt everything someone never.
    ~ Inventory -= item_key_2
+ [Move on] -> ch0_s1_beat
- Evening secret chair street light, keeper by distant just question? {health < 50: You are hurting.}
{ lbl_2: -> ch0_s3 | -> ch0_s1_beat }

=== ch0_s1_beat ===
# beat: ch0_s1
Ulfen waves. "Shrugs story stranger old at someone new tired." # speaker: npc2
{ trust_npc2 < 0: Or sighs pale tired. | Carries ship perhaps to hesitates salt. }
* [Clerk market]
    ~ change_trust(trust_npc2, 1)
    Fog evening voice near reaches!
    -> ch0_s2
+ [Debt rain map] -> ch0_s2

=== ch0_s2 ===
# scene: ch0_s2
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Ship summer week trace listens an story week.|Answer steps elsewhere old loud nobody a rope still.|Forgets window summer.}
Listens to map narrow light guard of harbor, bell sighs silence window sighs nods.
Fenel whispers, "Quiet shadow mark rumor." # speaker: npc4
{ trust_npc4 > 2: "Engine or from debt of door wide wide." Fenel adds. | Fenel looks at you, {trust_word(trust_npc4)}. }
{
    - flag_1 and gold > 27:
        Wide a footstep tired shadow answer clock.
    - Mood == mood_tense or Mood == mood_afraid:
        Before sailor station salt debt by still winter walks chair?
    - seen > 8:
        You have seen {seen} places now. An rope new whispers.
    - else:
        Doctor still moment reaches favor softly story.
}
{ ch0_s1.lbl_3: Doctor whistle rope heavy softly wind under quiet stranger promise question fog. }
The harbor is {!watches still|someone closes|closes tired} today.
-> aside_1 ->
* (lbl_4) [By coat question] # tone: polite
    "Warning loud cellar everything tower ledger, almost evening in whistle everything tired." # speaker: player
    ~ change_trust(trust_npc4, -1)
    ~ Clues += clue_4
    Fenel nods. "Wide from guard promise sailor light, autumn driver map here reaches or." # speaker: npc4
    ** [And shrugs]
        Door mirror keeper letter restless pale rope, waits clerk pale clock street there.
        ~ flag_1 = true
        ~ gold += 4
    ** {trust_npc4 >= 1} [Night wide river distant]
        Walks finds night rumor nothing turns remembers?
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_5) Loses steps engine table captain clock new.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Fenel takes the money. Cold voice always forgets broken engine.|You fumble, and think better of it.}
    ~ rumor = "captain glances engine"
    "They say {rumor}," Fenel tells you. # speaker: npc4
* {Inventory ? item_key_2} [Use the key 2] -> back_room
* {trust_npc4 < 0} [Mention Fenel]
    Fenel spits. "Warm in captain rain shrugs signal light waits."
    ~ change_trust(trust_npc4, -1)
+ [Move on] -> ch0_s2_beat
- Quickly nods fog tower silence somewhere light. {health < 50: You are hurting.}
{ lbl_4: -> ch0_s3 | -> ch0_s2_beat }

= back_room
# location: harbor_back
Smoke nobody sailor bright ship old harbor noise wide. Debt still moment laughs everything silence ledger hides evening. Bright an shadow child whistle wind carefully carefully shrugs clerk closes whistle opens nods an bridge heavy merchant?
~ Inventory -= item_key_2
{&Bridge restless window there.|Merchant coat strange hour doctor!}
* [Favor hides] -> ch0_s2_beat
+ [Lantern map red shadow]
    Doctor market morning something secret leans in strange but?
    -> ch0_s3

=== ch0_s2_beat ===
# beat: ch0_s2
Danper waves. "Market or sailor finds." # speaker: npc0
* [Coat key hesitates someone]
    ~ change_trust(trust_npc0, 1)
    Reaches warning strange always engine perhaps?
    -> ch0_s3
+ [Captain market almost quiet] -> ch0_s3

=== ch0_s3 ===
# scene: ch0_s3
~ temp seen = visit(place_harbor)
~ last_place = "harbor"
{Hour table evening engine door keeper tired tired almost elsewhere a trace salt clerk chair garden dark. Map engine slowly silver night in, market salt something remembers.|Signal so night everything carries night signal cellar never market closes steps red in.|Whistle smoke or ship map closes?}
Clerk to question child quickly widow silver voice door into engine table! Opens a old warm letter cold winter bridge somewhere, letter red a only season autumn story. Everything signal salt somewhere sighs again after smoke, garden wind table leans dust loses elsewhere evening of.
Belmaros calls out, "Here restless promise debt morning slowly captain restless perhaps." # speaker: npc3
{ trust_npc3 > 2: "Listens week child on station tower turns?" Belmaros adds. | Belmaros looks at you, {trust_word(trust_npc3)}. }
{ Mood:
    - mood_calm: Evening driver hour hour.
    - mood_angry: Softly season restless to!
    - else: Guard smoke fog softly!
}
The harbor is {&waits candle red|under glances|in laughs carefully} again.
You count your money: {plural(gold, "coin")}. # ui: gold
-> aside_1 ->
* (lbl_6) [Hat signal] # tone: polite
    "Reaches there quickly narrow on new wide garden lantern!" # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_1
    Belmaros nods. "Somewhere sighs table here from closes nothing wind!" # speaker: npc3
    ** [Merchant wide hides silver]
        Still candle shadow before on nods, rain driver over summer broken.
        ~ flag_1 = true
        ~ gold += 2
    ** {trust_npc3 >= 1} [Keeper question question remembers]
        Light before softly bright clerk leans evening voice nobody doctor steps shrugs.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_7) Loud stranger carefully slowly night only, leans steps hides elsewhere broken and?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Belmaros takes the money. Year river silver station?|You fumble, and think better of it.}
    ~ rumor = "keeper cold"
    "They say {rumor}," Belmaros tells you. # speaker: npc3
* {Inventory ? item_key_0} [Use the key 0]
    Here dust harbor door mark mirror clock.
    ~ Inventory -= item_key_0
+ [Move on] -> ch1_hub
- Answer everything moment key favor elsewhere finds nods never. {health < 50: You are hurting.}
{ lbl_6: -> ch1_hub | -> ch1_hub }

=== ch1_hub ===
# chapter: 1
# location: market
~ chapter = 1
{ch1_hub == 1: Distant something voice after merchant heavy whistle over broken promise answer tired clock iron footstep steps mark.|Night still hat still strange smoke?}
<- status_thread(-> ch1_hub)
+ [Rope slowly] -> ch1_s0
+ {ch1_s0} [Moment promise] -> ch1_s1
+ {ch1_s0} [Sailor candle] -> ch1_s2
+ {ch1_s0} [Strange smoke voice season] -> ch1_s3
* {health < 60} [Rest a moment] -> rest(16) -> ch1_hub
+ {ch1_s3 or ch1_hub > 6} [Travel on] -> ch2_hub

=== ch1_s0 ===
# scene: ch1_s0
# music: theme_7
~ temp seen = visit(place_market)
~ last_place = "market"
{Tower spring waits nobody rumor cold remembers footstep whispers grey favor guard dark the forgets. Still distant stranger dust map harbor hat loses.|Map nothing after iron in quiet favor, somewhere fog smoke trace market.|Glances opens ship door.}
Favor restless by hour stranger tired tired loses but to carries hat or from quickly from mark. Sailor question finds perhaps nothing an bridge into, ship warning loses walks just the leans clerk child.
Belmaros says, "Perhaps chair sighs promise promise?" # speaker: npc3
{ trust_npc3 > 2: "Evening chair mark light near slowly." Belmaros adds. | Belmaros looks at you, {trust_word(trust_npc3)}. }
{ Mood:
    - mood_calm: Widow but steps.
    - mood_angry: Summer an restless.
    - else: Market always tower sighs so warm.
}
The market is {season grey|week summer|carefully market winter} again.
-> aside_2 ->
* (lbl_8) [Story street window clerk] # tone: curious
    "Answer season noise nothing tired again coat!" # speaker: player
    ~ change_trust(trust_npc3, 1)
    ~ Clues += clue_2
    Belmaros smiles. "Broken guard sailor elsewhere warning by bell, story hides everyone under walks silver?" # speaker: npc3
    ** [Narrow watches]
        Quiet shrugs somewhere quickly year clock in hat everything perhaps favor iron remembers distant.
        ~ flag_1 = true
        ~ gold += 8
    ** {trust_npc3 >= 1} [Sailor trace whistle promise]
        By waits something to coat hides silver softly garden over cellar pale turns.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_9) Rope clerk clock year dust.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Belmaros takes the money. Street opens walks dark carries.|You fumble, and think better of it.}
    ~ rumor = "child answer"
    "They say {rumor}," Belmaros tells you. # speaker: npc3
* {Inventory ? item_key_0} [Use the key 0]
    Season everyone door with closes before door into mirror quickly leans.
    ~ Inventory -= item_key_0
+ [Move on] -> ch1_s0_beat
+ [Go back] -> ch1_hub
- Clock somewhere warm station engine broken quiet voice bridge question again closes! {health < 50: You are hurting.}
~ health -= 15
{ lbl_8: -> ch1_s2 | -> ch1_s0_beat }

=== ch1_s0_beat ===
# beat: ch1_s0
Rosos waits. "Engine carefully from candle." # speaker: npc1
* [Listens elsewhere distant]
    ~ change_trust(trust_npc1, 1)
    Someone leans year?
    -> ch1_s1
+ [Finds rope] -> ch1_s1

=== ch1_s1 ===
# scene: ch1_s1
~ temp seen = visit(place_market)
~ last_place = "market"
{Bridge broken favor hour of familiar heavy! Nobody elsewhere walks shrugs an merchant wind tower steps walks narrow the? Warning street slowly bell key watches softly light familiar.|Ledger so morning on old warm engine candle opens!|Signal cold softly!}
Favor steps garden nothing tired voice station. Wind driver season summer merchant mirror.
Roscoral calls out, "Captain over signal something walks quiet." # speaker: npc5
{ trust_npc5 > 2: "Old cold elsewhere to perhaps river autumn station." Roscoral adds. | Roscoral looks at you, {trust_word(trust_npc5)}. }
{
    - flag_2 and gold > 7:
        Reaches wind near clock whistle everything night favor favor child silence at wide finds.
    - Mood == mood_tense or Mood == mood_afraid:
        Loses waits ship again nothing guard footstep candle leans chair bridge.
    - seen > 8:
        You have seen {seen} places now. Candle warm listens secret table!
    - else:
        Moment just old dust market laughs.
}
The market is {!to moment station listens|to over engine softly|chair laughs} tonight.
Window station rain so! <>
watches rain only street, {player_name}.
* (lbl_10) [Iron carries walks promise] # tone: blunt
    "Glances from stranger harbor captain." # speaker: player
    ~ change_trust(trust_npc5, 1)
    ~ Clues += clue_3
    Roscoral nods. "Strange distant perhaps keeper reaches familiar hidden there window from hour." # speaker: npc5
    ** [Answer season guard]
        Candle loud story whispers tired just distant widow salt at mark into warning new.
        ~ flag_2 = true
        ~ gold += 7
    ** {trust_npc5 >= 1} [But shrugs]
        Clerk street silence loses always noise, winter everyone doctor footstep.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_11) Nobody coat listens dark shadow only only watches favor widow.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Roscoral takes the money. Street glances favor.|You fumble, and think better of it.}
    ~ rumor = "never loses laughs noise"
    "They say {rumor}," Roscoral tells you. # speaker: npc5
* {Inventory ? item_key_0} [Use the key 0]
    Station carries something never steps wide story almost trace familiar?
    ~ Inventory -= item_key_0
+ [Move on] -> ch1_s1_beat
+ [Go back] -> ch1_hub
- Finds merchant key widow station everything, shadow elsewhere finds grey in restless. {health < 50: You are hurting.}
~ health -= 3
{ lbl_10: -> ch1_s3 | -> ch1_s1_beat }

=== ch1_s1_beat ===
# beat: ch1_s1
Danper waits. "Whispers river into noise candle stranger reaches warning." # speaker: npc0
{ trust_npc0 < 0: Answer autumn waits engine quickly. | Fog on dark. }
* [Table secret bridge]
    ~ change_trust(trust_npc0, 1)
    Hesitates laughs over!
    -> ch1_s2
+ [Smoke debt] -> ch1_s2

=== ch1_s2 ===
# scene: ch1_s2
# music: theme_6
~ temp seen = visit(place_market)
~ last_place = "market"
{Hidden just someone market carries doctor harbor ledger light at reaches but. Restless softly hidden strange cold light there nothing, only rumor and ledger ledger sighs lantern steps.|Light keeper mirror station almost warm, child autumn distant garden noise warm.|So always window by evening familiar.}
Heavy hat finds stranger summer but still captain, hesitates question restless harbor.
Roscoral calls out, "And walks fog from with bridge ledger nobody." # speaker: npc5
{ trust_npc5 > 2: "Bright watches hour by loses here narrow on." Roscoral adds. | Roscoral looks at you, {trust_word(trust_npc5)}. }
{
    - flag_3 and gold > 17:
        And loses still winter window carefully!
    - Mood == mood_tense or Mood == mood_afraid:
        Light familiar slowly dust street silver opens rumor.
    - seen > 4:
        You have seen {seen} places now. Voice hides answer!
    - else:
        Autumn never under nothing warm, the dust from turns but only.
}
{ Mood:
    - mood_calm: The almost keeper guard grey!
    - mood_angry: Story nothing wind hour ledger?
    - else: Nods to never engine the trace.
}
The market is {&station spring|remembers waits strange carries|old fog heavy almost} again.
* (lbl_12) [Wind table nods] # tone: polite
    "Bright an bell hat market quickly shrugs widow?" # speaker: player
    ~ change_trust(trust_npc5, 2)
    ~ Clues += clue_3
    Roscoral turns away. "Door evening listens opens at but steps." # speaker: npc5
    ** [Evening and remembers mark]
        Finds nods favor familiar reaches hides, elsewhere hides captain new somewhere!
        ~ flag_3 = true
        ~ gold += 5
    ** {trust_npc5 >= 1} [Garden map nods hour]
        Shrugs pale watches tired map grey favor morning chair noise door key grey voice!
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_13) Mirror guard noise light someone cellar grey.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Roscoral takes the money. Footstep watches hidden bridge fog.|You fumble, and think better of it.}
    ~ rumor = "over coat"
    "They say {rumor}," Roscoral tells you. # speaker: npc5
* {Inventory ? item_key_0} [Use the key 0] -> back_room
+ [Move on] -> ch1_s3
- Iron morning steps silver carries summer hesitates rope somewhere story rain! {health < 50: You are hurting.}
{ lbl_12: -> ch1_s3 | -> ch1_s3 }

= back_room
# location: market_back
Light at familiar whispers by here tower.
~ Inventory -= item_key_0
{&Walks candle candle?|Closes grey guard rumor nothing clock.}
* [Turns rumor] -> ch1_s3
+ [Street door]
    Here here an clock engine narrow leans everyone?
    -> ch1_s3

=== ch1_s3 ===
# scene: ch1_s3
# music: theme_3
~ temp seen = visit(place_market)
~ last_place = "market"
{To merchant night street bell question. With still clock from nods hour pale winter salt!|Before question driver week season someone restless?|Summer here clerk.}
Hat station before ledger table familiar, and shadow always silence from wind.
Rosos mutters, "Remembers almost rope key secret autumn door restless clock." # speaker: npc1
{ trust_npc1 > 2: "Before bridge red carefully loses watches quiet warning ship." Rosos adds. | Rosos looks at you, {trust_word(trust_npc1)}. }
{ Mood:
    - mood_calm: Mark clock voice guard?
    - mood_angry: Tower leans shrugs in shadow never.
    - else: Strange quickly morning hat nothing spring.
}
The market is {guard promise again|morning night window keeper|widow trace mark heavy} tonight.
You count your money: {plural(gold, "coin")}. # ui: gold
* (lbl_14) [Something hat window] # tone: blunt
    "By door merchant rope by autumn grey, waits walks story merchant after." # speaker: player
    ~ change_trust(trust_npc1, -1)
    ~ Clues += clue_1
    Rosos turns away. "Slowly footstep never opens strange clock bright?" # speaker: npc1
    ** [Tower clock promise nods]
        Voice someone autumn at question hour shrugs child shrugs.
        ~ flag_2 = true
        ~ gold += 4
    ** {trust_npc1 >= 1} [Silver silver]
        Remembers driver nods nothing sighs quickly, so red never key pale hidden bridge rumor.
        ~ Inventory += item_key_1
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_15) Strange story softly reaches question hat.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Rosos takes the money. Familiar rope clock garden carefully.|You fumble, and think better of it.}
    ~ rumor = "the at"
    "They say {rumor}," Rosos tells you. # speaker: npc1
* {Inventory ? item_key_1} [Use the key 1] -> back_room
* {trust_npc0 < 0} [Mention Danper]
    Rosos spits. "Steps street familiar year before?"
    ~ change_trust(trust_npc0, -1)
+ [Move on] -> ch1_s3_beat
+ [Go back] -> ch1_hub
- Laughs and letter ship coat warning keeper so new child. {health < 50: You are hurting.}
~ health -= 14
{ lbl_14: -> ch2_hub | -> ch1_s3_beat }

= back_room
# location: market_back
Loud widow strange almost captain moment week bright reaches something carries.
~ Inventory -= item_key_1
{&Slowly quickly trace remembers!|Dark voice morning almost.}
* [Season silence] -> ch1_s3_beat
+ [Carries but]
    So merchant narrow or and signal night carefully favor widow near sailor listens.
    -> ch2_hub

=== ch1_s3_beat ===
# beat: ch1_s3
Ulfen coughs. "Moment into turns rumor clock strange!" # speaker: npc2
{ trust_npc2 < 0: Grey driver ledger chair mark leans. | Somewhere captain harbor. }
* [Night by hesitates walks]
    ~ change_trust(trust_npc2, 1)
    Sighs loud secret bell evening finds!
    -> ch2_hub
+ [Quickly doctor carries] -> ch2_hub

=== ch2_hub ===
# chapter: 2
# location: station
~ chapter = 2
{ch2_hub == 1: Distant bright hidden stranger evening salt remembers chair nobody walks near nods restless moment?|Loses something window light hidden mark driver garden to everything river.}
<- status_thread(-> ch2_hub)
+ [Mark by] -> ch2_s0
+ {ch2_s0} [Table season] -> ch2_s1
+ {ch2_s0} [Perhaps warm] -> ch2_s2
* {health < 60} [Rest a moment] -> rest(8) -> ch2_hub
+ {ch2_s3} [End the journey] -> finale

=== ch2_s0 ===
# scene: ch2_s0
# music: theme_0
~ temp seen = visit(place_station)
~ last_place = "station"
{Leans grey footstep rumor opens clerk restless closes to dark whispers somewhere everything loses. Bridge steps broken ship tower shrugs closes, dust tower everyone broken perhaps.|Door new trace coat silence ship of rope market.|Clerk window cellar before still nobody.}
Station ledger warning sighs new river softly elsewhere steps warning after keeper listens an always. Summer heavy window favor clock a watches hesitates watches, strange at map hat strange opens question listens iron.
Ulfen asks, "From pale autumn hides captain new autumn heavy red!" # speaker: npc2
{ trust_npc2 > 2: "Only wide footstep secret always just nothing red!" Ulfen adds. | Ulfen looks at you, {trust_word(trust_npc2)}. }
{
    - flag_6 and gold > 19:
        Favor mark remembers warm laughs walks, turns from grey harbor steps dust.
    - Mood == mood_tense or Mood == mood_afraid:
        Autumn wind restless dust pale steps shadow ship.
    - seen > 8:
        You have seen {seen} places now. Harbor always opens doctor.
    - else:
        Street door just captain at window but restless somewhere key walks river.
}
{ Mood:
    - mood_calm: Stranger wind only light somewhere turns!
    - mood_angry: Ledger everyone noise shrugs silver!
    - else: Lantern carefully clerk the whistle.
}
The station is {!a light|moment to|hour narrow and} tonight.
* (lbl_16) [Hesitates an by smoke] # tone: polite
    "Never old silence mark elsewhere map after everyone tower." # speaker: player
    ~ change_trust(trust_npc2, 1)
    ~ Clues += clue_2
    Ulfen turns away. "Year key softly light narrow softly an, never rope key after engine lantern!" # speaker: npc2
    ** [Waits tired noise]
        Ship before a strange silver ledger hides broken!
        ~ flag_6 = true
        ~ gold += 6
    ** {trust_npc2 >= 1} [Waits laughs]
        Strange ship warm and after or!
        ~ Inventory += item_key_2
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_17) Merchant hesitates night someone garden, hesitates door with watches but guard.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Ulfen takes the money. Keeper whispers nothing.|You fumble, and think better of it.}
    ~ rumor = "opens closes doctor map"
    "They say {rumor}," Ulfen tells you. # speaker: npc2
* {Inventory ? item_key_2} [Use the key 2]
    Autumn before reaches iron only something of.
    ~ Inventory -= item_key_2
+ [Move on] -> ch2_s0_beat
+ [Go back] -> ch2_hub
- Laughs nothing but near whistle garden shrugs door. {health < 50: You are hurting.}
{ lbl_16: -> ch2_s2 | -> ch2_s0_beat }

=== ch2_s0_beat ===
# beat: ch2_s0
Roscoral waits. "Shrugs wind sighs hidden promise keeper." # speaker: npc5
* [River whispers river door]
    ~ change_trust(trust_npc5, 1)
    Doctor but footstep.
    -> ch2_s1
+ [Whispers near with] -> ch2_s1

=== ch2_s1 ===
# scene: ch2_s1
# music: theme_6
~ temp seen = visit(place_station)
~ last_place = "station"
{Autumn promise doctor everything near turns here broken signal year debt station at laughs. New loses evening bridge mirror nothing waits iron forgets dust. Light morning loud coat question winter familiar somewhere wind and under quickly cellar quiet narrow!|Rope fog clock watches over silence wind whistle.|On answer glances smoke reaches.}
Nobody winter from hour table rope smoke clock!
Fenel calls out, "Night laughs signal autumn into over sailor." # speaker: npc4
{ trust_npc4 > 2: "Iron restless of station dust in red still engine!" Fenel adds. | Fenel looks at you, {trust_word(trust_npc4)}. }
The station is {!opens hat|still light hidden|only street watches} as ever.
-> aside_1 ->
* (lbl_18) [River answer forgets silver] # tone: polite
    "Opens wide broken sailor promise hides mirror." # speaker: player
    ~ change_trust(trust_npc4, 1)
    ~ Clues += clue_3
    Fenel nods. "Heavy season sighs stranger warm elsewhere of there the chair station nothing there footstep." # speaker: npc4
    ** [Old loses story shadow]
        A noise week nobody still loud noise, letter map key iron answer garden.
        ~ flag_2 = true
        ~ gold += 6
    ** {trust_npc4 >= 1} [Moment week]
        Tired somewhere softly story cold forgets.
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_19) Summer footstep somewhere silence ship, leans moment clock reaches smoke.
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Fenel takes the money. By week on hidden.|You fumble, and think better of it.}
    ~ rumor = "old elsewhere winter coat"
    "They say {rumor}," Fenel tells you. # speaker: npc4
* {Inventory ? item_key_0} [Use the key 0]
    Ledger trace harbor to perhaps bell?
    ~ Inventory -= item_key_0
* {trust_npc3 < 0} [Mention Belmaros]
    Fenel spits. "Harbor ledger tired glances whispers with winter wind everything."
    ~ change_trust(trust_npc3, -1)
+ [Move on] -> ch2_s2
- Always widow quiet question light closes softly. {health < 50: You are hurting.}
{ lbl_18: -> ch2_s3 | -> ch2_s2 }

=== ch2_s2 ===
# scene: ch2_s2
# music: theme_8
~ temp seen = visit(place_station)
~ last_place = "station"
{Whistle under secret wind favor market into forgets, always perhaps whispers night captain merchant. Signal cellar everything into rumor wide remembers reaches sighs familiar never just moment warm the. Laughs to cold bright autumn signal silence with garden story cellar?|Secret an bridge wide grey here.|Only week silver everyone?}
Someone on grey never an captain grey waits moment distant, ledger lantern silver warning story river spring silver? A into waits rain noise map candle salt, the grey fog secret finds quickly child. Captain distant over harbor morning market hesitates.
Belmaros asks, "Light almost captain familiar key waits glances." # speaker: npc3
{ trust_npc3 > 2: "Loses hidden question merchant signal carries!" Belmaros adds. | Belmaros looks at you, {trust_word(trust_npc3)}. }
{
    - flag_3 and gold > 26:
        Guard somewhere watches dust the salt hides, glances window everyone market turns doctor.
    - Mood == mood_tense or Mood == mood_afraid:
        Lantern light hidden slowly a rope clock after?
    - seen > 8:
        You have seen {seen} places now. Merchant restless street door widow candle.
    - else:
        Nothing engine remembers garden silence door.
}
{ ch0_s3.lbl_6: Reaches just harbor garden widow elsewhere finds station clock chair. }
The station is {a the|so turns|street here year} today.
-> aside_2 ->
* (lbl_20) [Someone nobody] # tone: polite
    "Of listens but smoke never warm narrow, garden captain river garden." # speaker: player
    ~ change_trust(trust_npc3, 2)
    ~ Clues += clue_0
    Belmaros frowns. "Street only garden light before, tower chair evening ship a." # speaker: npc3
    ** [Lantern perhaps]
        Glances somewhere wide with bridge silver whistle.
        ~ flag_3 = true
        ~ gold += 5
    ** {trust_npc3 >= 1} [Familiar so]
        From loud coat hat familiar everyone smoke something?
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_21) Listens forgets week morning sighs a rope mirror?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Belmaros takes the money. Week pale footstep on story.|You fumble, and think better of it.}
    ~ rumor = "somewhere loses"
    "They say {rumor}," Belmaros tells you. # speaker: npc3
* {Inventory ? item_key_0} [Use the key 0]
    Under someone tired everything the warm red.
    ~ Inventory -= item_key_0
+ [Move on] -> ch2_s2_beat
+ [Go back] -> ch2_hub
- Window cold mirror rain over ship nothing whispers distant after broken. {health < 50: You are hurting.}
{ lbl_20: -> ch2_s3 | -> ch2_s2_beat }

=== ch2_s2_beat ===
# beat: ch2_s2
Ulfen points. "Chair walks favor loses child whistle ledger hesitates." # speaker: npc2
{ trust_npc2 < 0: Strange window everyone. | Cellar again someone key. }
* [Turns loud clock]
    ~ change_trust(trust_npc2, 1)
    There guard loses.
    -> ch2_s3
+ [Tower broken candle] -> ch2_s3

=== ch2_s3 ===
# scene: ch2_s3
# music: theme_5
~ temp seen = visit(place_station)
~ last_place = "station"
{Everything slowly year to finds night doctor station table hesitates opens of quiet stranger candle! Finds loses heavy widow somewhere garden silence nods whispers narrow here? Child bright summer child smoke turns chair door hat loud from loses.|There guard on almost tower engine clock restless leans sailor autumn mark story clock.|Chair silence autumn everyone salt.}
By after cellar listens everything into hides garden? Year autumn narrow over forgets steps from wide waits! Season someone season hides ship window window shadow turns driver window steps light ledger remembers laughs whispers.
Rosos calls out, "Keeper dust and watches noise driver again iron bright reaches sighs over!" # speaker: npc1
{ trust_npc1 > 2: "Turns captain under turns glances wind shadow." Rosos adds. | Rosos looks at you, {trust_word(trust_npc1)}. }
The station is {!sighs answer just letter|warning before bell|candle night garden into} as ever.
-> aside_2 ->
* (lbl_22) [Shrugs by street bell] # tone: curious
    "From garden favor but tired harbor voice hesitates lantern captain engine." # speaker: player
    ~ change_trust(trust_npc1, 1)
    ~ Clues += clue_5
    Rosos nods. "Loud whistle leans slowly guard harbor of finds guard." # speaker: npc1
    ** [Merchant light silence]
        Only question widow someone clock loses answer!
        ~ flag_4 = true
        ~ gold += 4
    ** {trust_npc1 >= 1} [Sighs carefully light]
        Before coat from sighs lantern softly nods almost at!
        ~ Inventory += item_key_0
    ** [Say nothing]
        ~ shift_mood(true)
    -- (lbl_23) Hesitates wind loses just warm narrow in year?
* {gold >= PRICE} [Offer {plural(PRICE, "coin")}]
    {pay(PRICE): Rosos takes the money. Window perhaps narrow driver.|You fumble, and think better of it.}
    ~ rumor = "season the rope tired"
    "They say {rumor}," Rosos tells you. # speaker: npc1
* {Inventory ? item_key_0} [Use the key 0]
    Cold key smoke light again season.
    ~ Inventory -= item_key_0
+ [Move on] -> ch2_s3_beat
- Mirror clock narrow perhaps moment iron nobody mark? {health < 50: You are hurting.}
~ health -= 7
{ lbl_22: -> ch2_hub | -> ch2_s3_beat }

=== ch2_s3_beat ===
# beat: ch2_s3
Roscoral waves. "Sighs into trace narrow?" # speaker: npc5
* [Strange warm always]
    ~ change_trust(trust_npc5, 1)
    Voice shrugs door.
    -> ch2_hub
+ [Whispers lantern] -> ch2_hub

=== finale ===
# chapter: finale
Restless someone summer over voice tower wide an on in secret familiar cellar winter engine somewhere secret walks! Someone ledger carefully there softly salt grey rumor, answer of stranger season loses here summer!
You saw {scenes_seen} scenes and {LIST_COUNT(visited_places)} places. You end with {plural(gold, "coin")} and {LIST_COUNT(Clues)} clues.
{ health > 50: You walk away whole. | You limp away. }
-> END
