// RANDOM draws from the seeded generator; SEED_RANDOM reseeds from inside the story.
~ temp i = 0
- (roll)
~ i++
Roll {i}: {RANDOM(1, 6)} {RANDOM(-5, 5)} {RANDOM(0, 1000000)} {RANDOM(7, 7)}.
{i < 6: -> roll}
~ SEED_RANDOM(42)
After reseeding: {RANDOM(1, 100)} {RANDOM(1, 100)}.
~ SEED_RANDOM(42)
Same again: {RANDOM(1, 100)} {RANDOM(1, 100)}.
-> END
