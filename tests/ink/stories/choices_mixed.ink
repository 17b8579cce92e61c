// Choices combining conditions, start text, brackets, tags, stickiness and labels.
VAR money = 3
-> shop
== shop ==
The shop, money {money}.
+ (buy) {money > 0} Buy[ a pie] for one coin # buy
    ~ money--
* (ask) [Ask about {money < 3: the change|the pies}]
    "Fresh today."
*  {shop.ask}   Thank[] the baker   # polite # kind
+ {buy >= 2} [Leave with {buy} pies] -> done
- -> shop
== done ==
Left with {money} coins after buying {shop.buy} pies and asking {shop.ask} times.
-> END
