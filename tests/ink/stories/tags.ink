// Tags on lines, on their own lines, at knot starts, dynamic tags and a final tag.
# story_tag
# author: Nightcar
VAR mood = "tense"
The first line. # first
Two tags here. #one #two
# before_next
This line got the tag above.
Dynamic tag follows. #mood:{mood}
A tag with   inner   spaces. #  spaced   out  
-> scene
== scene ==
# knot_tag
# second_knot_tag
Scene opening line. # line_tag
Middle text # mid
-> ending
== ending ==
And finally a tag on its own.
# last_tag
-> END
