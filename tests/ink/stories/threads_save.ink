// Saving and loading while choices come from several threads and a tunnel is open.
VAR coins = 0
-> market ->
After the market, coins {coins}.
-> END
== market ==
~ temp stall = "fruit"
The market, coins {coins}.
<- vendor(stall)
<- busker
+ [Leave the market] ->->
== vendor(what) ==
+ [Buy {what}]
    ~ coins++
    Bought {what}.
    -> market
== busker ==
{coins > 1: The busker nods.}
* [Tip the busker]
    ~ coins--
    Tipped.
    -> market
