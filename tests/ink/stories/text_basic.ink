// Plain lines, escapes and non-ASCII text.
The night train leaves at nine.
Quotes "inside" and a back\\slash stay as written.
Braces \{ not logic \} and a hash \# that is no tag.
Café, naïve, Ωmega, Привет, 夜行列車, and 🚂 wheels.
A slash / and a tab	between words.

Blank lines above are skipped.
    Leading spaces vanish.
Trailing spaces vanish too.      
Inner      runs   of  spaces   collapse.
-> END
