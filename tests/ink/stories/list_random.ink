// LIST_RANDOM draws from the list in insertion order, advancing the random state.
LIST Suits = hearts, spades, clubs, diamonds
LIST Ranks = ace = 1, king = 13
VAR hand = ()
~ hand = LIST_ALL(Suits) + LIST_ALL(Ranks)
~ temp i = 0
- (draw)
~ i++
Draw {i}: {LIST_RANDOM(hand)} then {RANDOM(1, 100)} and {LIST_RANDOM(LIST_ALL(Suits))}.
[{LIST_RANDOM(())}]
{i < 9: -> draw}
-> END
