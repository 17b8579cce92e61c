// A story that opens on choices, and a choice that ends without a newline.
* Finish -> END
* Carry on
    Carried on.
    ** Finish again -> END
