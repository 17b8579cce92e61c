// Several lists: unions across origins, ties printed by origin name, ranges, intersections.
LIST apples = small_apple = 1, big_apple = 3
LIST Bananas = green = 1, (ripe) = 3, brown = 5
LIST Colours = red = 1, blue = 2, yellow = 3, black = 7
VAR basket = ()
~ basket = small_apple + green + blue
Tied values print by origin: {basket}.
~ basket += (big_apple, ripe, yellow)
Mixed: {basket}. Count {LIST_COUNT(basket)}. Max {LIST_MAX(basket)} min {LIST_MIN(basket)}.
All: {LIST_ALL(basket)}.
Invert: {LIST_INVERT(basket)}.
Range {LIST_RANGE(LIST_ALL(Colours), 2, 3)} {LIST_RANGE(LIST_ALL(Colours), blue, black)} [{LIST_RANGE(LIST_ALL(Colours), 4, 6)}].
Intersect {basket ^ (blue, black, ripe)} [{basket ^ (black)}].
Union {(red, black) + (blue)}. Difference {LIST_ALL(Colours) - (red, yellow)}.
Named lookups {Colours.blue} {Bananas.ripe} {Colours(7)}.
~ temp picked = (blue)
~ picked -= blue
Emptied then all: {LIST_ALL(picked)}.
Contains across {basket ? (green, blue)} {basket ? (green, black)}.
-> END
