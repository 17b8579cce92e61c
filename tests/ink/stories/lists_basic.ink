// One list: membership, arithmetic, the LIST_ functions and comparisons.
LIST Clues = (letter), knife, (map), ticket, key
VAR found = ()
Start: {Clues}. Count {LIST_COUNT(Clues)}. Empty found prints [{found}].
~ found += knife
~ found += (ticket, key)
Found {found}; min {LIST_MIN(found)}, max {LIST_MAX(found)}, value {LIST_VALUE(found)}.
All {LIST_ALL(found)}. Invert {LIST_INVERT(found)}.
Has {found has knife} {found ? (knife, key)} {found hasnt letter} {found !? letter} {found ? ()} {() ? ()}.
~ found -= key
After removal {found}; count {LIST_COUNT(found)}.
Shifted {found + 1} {found - 1} {found + 5}.
From numbers {Clues(2)} {Clues(5)} [{Clues(9)}].
Value of item {LIST_VALUE(map)} and item arithmetic {knife + 1}.
Compare {(letter) < (map)} {(ticket) > (knife, map)} {(letter, map) <= (map, ticket)} {(ticket, key) >= (map, ticket)}.
Equal {found == (knife, ticket)} {found != (knife)}.
Empty comparisons {() < (letter)} {(letter) < ()} {() > (letter)}.
Not {not found} {not ()}.
Truthy {found: has items|empty}.
~ found = ()
Cleared [{found}], all still known: {LIST_ALL(Clues)}.
~ found = LIST_INVERT(Clues)
Inverted selection {found}.
-> END
