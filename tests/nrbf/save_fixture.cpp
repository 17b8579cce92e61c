/*
 * Builds one save-shaped object graph and, separately, the byte stream the writer must give for
 * it. The two functions share only the story text and the library name, so a member added, renamed
 * or reordered in the graph must be changed by hand in the bytes too, where later ids can shift.
 * Ids follow the stream: a record numbers its strings and the objects it references as its members
 * are walked, and the referenced objects are queued and written in that order, breadth first.
 */
#include "save_fixture.h"

#include "bytes.h"

namespace nrbf::test {

// The objects hold plain pointers to one another, so they must keep their addresses when the graph
// is returned. The order of creation is not the order in the stream: dialog is made first, yet its
// record gets id 12.
Graph BuildSaveGraph(const std::string& storyState) {
    Graph g;
    const std::string lib = kGameLibrary;
    auto cls = [&](const char* name) { return TypeInfo::Class(name, lib); };

    ClassObject& dialog = g.NewClass("DialogView+DialogState", lib);
    StringObject& speaker = g.NewString("conductor");
    dialog.AddBool("awaitingTooManyChoices", false)
        .AddBool("awaitingArcadeChoices", false)
        .AddBool("awaitingWhoDunnitChoices", true)
        .AddBool("awaitingLibraryChoices", false)
        .AddBool("isShowingBespokeChoices", false)
        .AddString("currentSpeaker", &speaker)
        .AddString("currentDialog", "Tickets, please.");

    ClassObject& character = g.NewClass("StageCharacter+State", lib);
    character
        .AddString("Name", &speaker)  // the same string object: written once, then referenced
        .AddString("Expression", "neutral")
        .AddSingle("FaceDirection", 1.0f)
        .AddSingle("xPosition", -2.5f)
        .AddBool("Exited", false)
        .AddBool("IsTalking", true);

    ArrayObject& images = g.NewArray(TypeInfo::String());
    images.AppendString("closeup").AppendNull().AppendString("tempbg");
    ArrayObject& characters = g.NewArray(cls("StageCharacter+State"));
    characters.Append(&character);

    ClassObject& stage = g.NewClass("StageManager+State", lib);
    stage.AddObject("StageShowImagesActive", &images, TypeInfo::StringArray())
        .AddObject("StageCharacters", &characters, cls("StageCharacter+State[]"))
        .AddBool("isSepia", false)
        .AddBool("hasBlackOverlay", true)
        .AddBool("hasWhiteOverlay", false);

    // A struct is written inside the record that holds it, so unlike the class objects around it
    // this one is never queued.
    ClassObject& shake = g.NewStruct("GameManager+ScreenShakeData", lib);
    shake.AddSingle("shakeDecay", 0.5f).AddSingle("shakeIntensity", 0.25f);
    ClassObject& game = g.NewClass("GameManager+GameState", lib);
    game.AddString("playerName", "Ada")
        .AddString("environment", "dining car")
        .AddObject("screenShakeData", &shake, cls("GameManager+ScreenShakeData"))
        .AddBool("inConversation", true);

    // An empty slot lists the same six members, with the same names and declared types, as the
    // filled one. That match is what lets its record point at the filled slot's metadata (id 5)
    // instead of repeating it. The filled branch uses the single stage, game and dialog objects
    // built above.
    auto slot = [&](bool filled) -> ClassObject& {
        ClassObject& s = g.NewClass("SaveData", lib);
        if (!filled) {
            s.AddString("SaveTime", std::nullopt)
                .AddString("StoryState", std::nullopt)
                .AddNull("StageStage", cls("StageManager+State"))
                .AddNull("GameState", cls("GameManager+GameState"))
                .AddNull("DialogState", cls("DialogView+DialogState"))
                .AddString("AudioState", std::nullopt);
            return s;
        }
        s.AddString("SaveTime", "December 23, 2026 9:41 AM")
            .AddString("StoryState", storyState)
            .AddObject("StageStage", &stage, cls("StageManager+State"))
            .AddObject("GameState", &game, cls("GameManager+GameState"))
            .AddObject("DialogState", &dialog, cls("DialogView+DialogState"))
            .AddString("AudioState", "music_night");
        return s;
    };
    std::vector<Value> slots = {Value(&slot(true)), Value(&slot(false)), Value(&slot(false))};
    // No capacity is passed, and the expected bytes have an array of 4 for these three slots. The
    // last argument is the list's _version.
    ClassObject& list = g.NewList(cls("SaveData"), slots, std::nullopt, 3);
    ClassObject& root = g.NewClass("SaveDataList", lib);
    // Taking the declared type's name from the list itself keeps it equal to the name in the
    // list's own record.
    root.AddObject("DataList", &list, TypeInfo::SystemClass(list.name));
    g.root = Value(&root);
    return g;
}

std::vector<std::uint8_t> ExpectedSaveBytes(const std::string& storyState) {
    const std::string listName =
        std::string("System.Collections.Generic.List`1[[SaveData, ") + kGameLibrary + "]]";
    Bytes b;
    b.header(1).library(2, kGameLibrary);
    // 1: the root; its list is referenced and queued (3).
    b.u8(5).i32(1).str("SaveDataList").i32(1).str("DataList").u8(3).str(listName).i32(2);
    b.ref(3);
    // 3: the list, system class; _items referenced (4), _size 3, _version 3.
    b.u8(4).i32(3).str(listName).i32(3).str("_items").str("_size").str("_version");
    // The type codes of the three members come first, then the extra details in member order: a
    // class name and library id for _items, one primitive code each for _size and _version.
    b.u8s({4, 0, 0}).str("SaveData[]").i32(2).u8s({8, 8});
    b.ref(4).i32(3).i32(3);
    // 4: SaveData[] of capacity 4: three slots (5, 6, 7) and one null.
    b.u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("SaveData").i32(2);
    b.ref(5).ref(6).ref(7).null();
    // 5: the filled slot, full metadata; strings inline (8, 9, 13), records queued (10-12).
    b.u8(5).i32(5).str("SaveData").i32(6);
    for (const char* m :
         {"SaveTime", "StoryState", "StageStage", "GameState", "DialogState", "AudioState"}) {
        b.str(m);
    }
    b.u8s({1, 1, 4, 4, 4, 1});
    b.str("StageManager+State").i32(2).str("GameManager+GameState").i32(2);
    // The first 2 ends the type details of DialogState; the second is the library id of SaveData
    // itself, which closes the metadata.
    b.str("DialogView+DialogState").i32(2).i32(2);
    b.string(8, "December 23, 2026 9:41 AM").string(9, storyState);
    b.ref(10).ref(11).ref(12).string(13, "music_night");
    // 6, 7: empty slots by metadata id.
    b.u8(1).i32(6).i32(5).null().null().null().null().null().null();
    // Six separate null records, although they are adjacent: nulls are joined into runs among
    // array items, not among class members.
    b.u8(1).i32(7).i32(5).null().null().null().null().null().null();
    // 10: the stage record; its arrays are queued (14, 15).
    b.u8(5).i32(10).str("StageManager+State").i32(5);
    b.str("StageShowImagesActive").str("StageCharacters").str("isSepia");
    b.str("hasBlackOverlay").str("hasWhiteOverlay");
    b.u8s({6, 4, 0, 0, 0}).str("StageCharacter+State[]").i32(2).u8s({1, 1, 1}).i32(2);
    b.ref(14).ref(15).u8s({0, 1, 0});
    // 11: the game state, with its struct inline under a negative id (-18).
    b.u8(5).i32(11).str("GameManager+GameState").i32(4);
    b.str("playerName").str("environment").str("screenShakeData").str("inConversation");
    b.u8s({1, 1, 4, 0}).str("GameManager+ScreenShakeData").i32(2).u8(1).i32(2);
    b.string(16, "Ada").string(17, "dining car");
    // The strings before it took 16 and 17, so the struct uses 18, negated. Its whole record sits
    // where the member's value belongs, ahead of the value of inConversation.
    b.u8(5).i32(-18).str("GameManager+ScreenShakeData").i32(2).str("shakeDecay");
    b.str("shakeIntensity").u8s({0, 0, 11, 11}).i32(2).raw(0.5f).raw(0.25f);
    b.u8(1);
    // 12: the dialogue record.
    b.u8(5).i32(12).str("DialogView+DialogState").i32(7);
    for (const char* m :
         {"awaitingTooManyChoices", "awaitingArcadeChoices", "awaitingWhoDunnitChoices",
          "awaitingLibraryChoices", "isShowingBespokeChoices", "currentSpeaker", "currentDialog"}) {
        b.str(m);
    }
    b.u8s({0, 0, 0, 0, 0, 1, 1}).u8s({1, 1, 1, 1, 1}).i32(2);
    // This record precedes the character's in the queue, so the speaker's text is spelled out here
    // under id 19 and the character can only refer back to it.
    b.u8s({0, 0, 1, 0, 0}).string(19, "conductor").string(20, "Tickets, please.");
    // 14: string[]; 15: StageCharacter+State[] referencing 23.
    b.u8(17).i32(14).i32(3).string(21, "closeup").null().string(22, "tempbg");
    b.u8(7).i32(15).u8(0).i32(1).i32(1).u8(4).str("StageCharacter+State").i32(2).ref(23);
    // 23: the character; Name is the speaker string again (a reference to 19, using up 24).
    b.u8(5).i32(23).str("StageCharacter+State").i32(6);
    for (const char* m :
         {"Name", "Expression", "FaceDirection", "xPosition", "Exited", "IsTalking"}) {
        b.str(m);
    }
    b.u8s({1, 1, 0, 0, 0, 0}).u8s({11, 11, 1, 1}).i32(2);
    b.ref(19).string(25, "neutral").raw(1.0f).raw(-2.5f).u8s({0, 1});
    b.end();
    return b.data;
}

}  // namespace nrbf::test
