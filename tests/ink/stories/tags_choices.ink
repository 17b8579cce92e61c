// Tags on choices: in the start text, inside brackets and after the brackets.
-> menu
== menu ==
Pick one.
* Start text # start_tag
    Chose the first.
* [Bracketed # menu_only]
    Chose the second.
* Both # t1 [inside # t2] after # t3
    Chose the third.
+ {true} Sticky # st_{menu}
    Chose the sticky one.
- -> menu
