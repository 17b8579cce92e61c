// Nested weaves, gathers at several depths, labelled gathers and choices, loops to labels.
-> interview
== interview ==
The inspector sits down.
- (top)
* [Ask about the ticket]
    "Whose ticket?"
    ** [The widow's] "Hers, then."
    ** (lie) [Mine] "Yours? Unlikely."
        *** [Insist] "I insist."
        *** [Back down]
        --- (after_lie) He writes something down.
    -- The ticket question is settled.
* [Ask about the noise]
    "A bell," he says.
* {top > 1} [Stay silent] -> done
- (regroup) Round {top}, regrouped {regroup}, lie told {lie} times.
{top < 3: -> top}
- (done) The interview ends.
-> END
