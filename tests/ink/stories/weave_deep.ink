// Five levels of nested choices with gathers at each level and labels read across them.
-> deep
== deep ==
- (l1) Level one.
* (a1) [A1]
    ** (a2) [A2]
        *** (a3) [A3]
            **** (a4) [A4]
                ***** [A5] Deepest.
                ***** [B5] Also deep.
                ----- Gathered five.
            **** [B4]
            ---- Gathered four, a4 {a4}.
        *** [B3]
        --- Gathered three.
    ** [B2]
    -- Gathered two, a2 {a2} a3 {a3}.
* [B1]
- Gathered one, a1 {a1}, l1 {l1}.
{l1 < 2: -> l1}
-> END
