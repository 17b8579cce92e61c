// Integer division and INT truncate toward zero (C# semantics; inkjs floors).
VAR a = -7
Divisions {a / 2} {7 / -2} {-8 / 3} {a / -2} {-1 / 5}.
INT of negatives {INT(-2.5)} {INT(-0.5)} {INT(-7.9)} and positives {INT(2.5)}.
Assigned: 
~ temp q = a / 2
~ temp r = q * 2
{q} {r} {q / 2}.
-> END
