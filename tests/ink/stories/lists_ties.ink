// Equal-valued items from different lists: min/max pick the first met, printing sorts by origin.
LIST Zebra = z_one = 1, z_two = 2, z_five = 5
LIST alpha = a_one = 1, a_two = 2, a_three = 3
LIST Mid = m_one = 1, m_two = 2
VAR mixed = ()
~ mixed = z_one + a_one + m_one
Three ones: {mixed}; min {LIST_MIN(mixed)}; max {LIST_MAX(mixed)}; value {LIST_VALUE(mixed)}.
~ mixed = m_two + z_two + a_two + a_one
Reordered: {mixed}; min {LIST_MIN(mixed)}; max {LIST_MAX(mixed)}.
Shifted up {mixed + 1}, down {mixed - 1}.
Inverted {LIST_INVERT(mixed)}.
All {LIST_ALL(mixed)}.
Range with list bounds {LIST_RANGE(LIST_ALL(mixed), m_two, z_five)} and {LIST_RANGE(LIST_ALL(mixed), (), 1)}.
Compare {(z_one, a_two) < (m_two)} {(a_three) > (z_two, m_one)} {(z_one) == (a_one)} {(a_one, z_one) == (z_one, a_one)}.
~ mixed = ()
~ mixed += z_five
~ mixed += a_three
Added from two lists {mixed}, count {LIST_COUNT(mixed)}.
Randoms {LIST_RANDOM(LIST_ALL(Zebra) + LIST_ALL(alpha))} {LIST_RANDOM(LIST_ALL(Mid) + LIST_ALL(Zebra))}.
-> END
