// Threads: their text and choices come first, in the order they were started.
-> station
== station ==
~ temp porter = "Ivo"
The station hall.
<- newsstand
<- ticket_office(2)
<- gossip(porter)
* [Leave the station] -> outside
== newsstand ==
A newsstand.
* [Buy a paper] You buy a paper.
    -> station
* [Browse] You browse.
    -> station
== ticket_office(price) ==
A ticket office; tickets cost {price}.
* [Buy a ticket] Bought for {price}.
    -> outside
== gossip(name) ==
{name} is gossiping.
-> DONE
== outside ==
Outside.
-> END
