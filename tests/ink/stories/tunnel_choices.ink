// Choices inside tunnels; the tunnel returns after the choice is taken.
-> ask -> 
After the question.
-> ask ->
After asking twice.
-> END
== ask ==
A question.
* [Yes] Yes.
* [No] No.
+ [Maybe]
    ** [Surely] Surely.
    ** [Never] Never.
- Answered {ask}.
->->
