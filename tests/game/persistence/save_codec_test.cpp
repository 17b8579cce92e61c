// The mapping between save records and the MS-NRBF graph: round trips, the exact type and member
// layout, what a reader must tolerate, what it must report, and damaged files.
#include "game/persistence/save_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "tests/game/persistence/test_files.h"

namespace {

using game::SaveData;
using game::SaveDataList;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using persistence_test::FilledSlot;
using persistence_test::SampleSaves;

// Tests the codec at two levels: whole byte streams through EncodeSaveData and DecodeSaveData, and
// the graph between records and bytes through SaveDataListToGraph and SaveDataListFromGraph.
// Unusual input is made in two ways. Either a valid graph is built and then altered through
// Classes, ClassNamed and MemberOf, or a stream is put together byte by byte with Bytes. Failures
// arrive as an empty result plus a message in the error argument, and the tests check both.
const std::string kLib(game::kSaveLibrary);

TEST(SaveCodec, EverySampleSurvivesOurWriterAndReader) {
    for (const auto& sample : SampleSaves()) {
        SCOPED_TRACE(sample.name);
        std::string error;
        auto bytes = game::EncodeSaveData(sample.list, error);
        ASSERT_TRUE(bytes) << error;
        auto decoded = game::DecodeSaveData(*bytes, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, sample.list);
    }
}

// The .NET types as the file must carry them: names, library, member names, types and order.
TEST(SaveCodec, GraphCarriesTheRecordTypesAndMembersInOrder) {
    // The generic list's name embeds its item class and library, so it is computed here and not
    // spelled out.
    const std::string list = nrbf::ListClassName(TypeInfo::Class("SaveData", kLib));
    // Keyed by class name. The order inside each vector matters, because members are compared
    // index by index further down. The list class and the arrays have no entry, since the loop
    // handles them before the lookup.
    const std::map<std::string, std::vector<std::pair<std::string, TypeInfo>>> expected = {
        {"SaveDataList", {{"DataList", TypeInfo::SystemClass(list)}}},
        {"SaveData",
         {{"SaveTime", TypeInfo::String()},
          {"StoryState", TypeInfo::String()},
          {"StageStage", TypeInfo::Class("StageManager+State", kLib)},
          {"GameState", TypeInfo::Class("GameManager+GameState", kLib)},
          {"DialogState", TypeInfo::Class("DialogView+DialogState", kLib)},
          {"AudioState", TypeInfo::String()}}},
        {"StageManager+State",
         {{"StageShowImagesActive", TypeInfo::StringArray()},
          {"StageCharacters", TypeInfo::Class("StageCharacter+State[]", kLib)},
          {"isSepia", TypeInfo::Of(PrimitiveType::Boolean)},
          {"hasBlackOverlay", TypeInfo::Of(PrimitiveType::Boolean)},
          {"hasWhiteOverlay", TypeInfo::Of(PrimitiveType::Boolean)}}},
        {"StageCharacter+State",
         {{"Name", TypeInfo::String()},
          {"Expression", TypeInfo::String()},
          {"FaceDirection", TypeInfo::Of(PrimitiveType::Single)},
          {"xPosition", TypeInfo::Of(PrimitiveType::Single)},
          {"Exited", TypeInfo::Of(PrimitiveType::Boolean)},
          {"IsTalking", TypeInfo::Of(PrimitiveType::Boolean)}}},
        {"GameManager+GameState",
         {{"playerName", TypeInfo::String()},
          {"environment", TypeInfo::String()},
          {"screenShakeData", TypeInfo::Class("GameManager+ScreenShakeData", kLib)},
          {"inConversation", TypeInfo::Of(PrimitiveType::Boolean)}}},
        {"GameManager+ScreenShakeData",
         {{"shakeDecay", TypeInfo::Of(PrimitiveType::Single)},
          {"shakeIntensity", TypeInfo::Of(PrimitiveType::Single)}}},
        {"DialogView+DialogState",
         {{"awaitingTooManyChoices", TypeInfo::Of(PrimitiveType::Boolean)},
          {"awaitingArcadeChoices", TypeInfo::Of(PrimitiveType::Boolean)},
          {"awaitingWhoDunnitChoices", TypeInfo::Of(PrimitiveType::Boolean)},
          {"awaitingLibraryChoices", TypeInfo::Of(PrimitiveType::Boolean)},
          {"isShowingBespokeChoices", TypeInfo::Of(PrimitiveType::Boolean)},
          {"currentSpeaker", TypeInfo::String()},
          {"currentDialog", TypeInfo::String()}}},
    };
    // One filled and one empty slot: absent members must keep their declared types.
    const nrbf::Graph graph =
        game::SaveDataListToGraph(SaveDataList{{{FilledSlot("Car", 50), SaveData{}}}});
    std::map<std::string, int> seen;
    for (const auto& object : graph.objects()) {
        if (object->kind() == nrbf::ObjectKind::Array) {
            const auto& array = static_cast<const nrbf::ArrayObject&>(*object);
            // Arrays of strings or primitives name no library, so the check applies to class items
            // alone.
            if (array.itemType.kind == nrbf::BinaryType::Class) {
                EXPECT_EQ(array.itemType.library, kLib);
            }
            continue;
        }
        if (object->kind() != nrbf::ObjectKind::Class) continue;
        const auto& obj = static_cast<const nrbf::ClassObject&>(*object);
        // The list is a generic system class: its name is checked, but not its library or its
        // members.
        if (nrbf::IsListClass(obj)) {
            EXPECT_EQ(obj.name, list);
            continue;
        }
        SCOPED_TRACE(obj.name);
        ASSERT_TRUE(expected.contains(obj.name));
        ++seen[obj.name];
        EXPECT_EQ(obj.library, kLib);
        // The shake data is the one struct among the records; the others must be marked as
        // reference types.
        EXPECT_EQ(obj.isValueType, obj.name == "GameManager+ScreenShakeData");
        const auto& members = expected.at(obj.name);
        ASSERT_EQ(obj.members.size(), members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(obj.members[i].name, members[i].first);
            EXPECT_EQ(obj.members[i].type, members[i].second) << obj.members[i].name;
        }
    }
    // Each name counted was found in expected, so equal sizes mean that no expected class is
    // absent from the graph. This check stands before the next line because seen["SaveData"] would
    // insert a missing key and change the size.
    EXPECT_EQ(seen.size(), expected.size());
    // The empty slot still gets a SaveData object of its own and is not written as null.
    EXPECT_EQ(seen["SaveData"], 2);
}

// Every class object of a graph, for mutating a built graph.
std::vector<nrbf::ClassObject*> Classes(const nrbf::Graph& graph) {
    std::vector<nrbf::ClassObject*> out;
    for (const auto& object : graph.objects()) {
        if (object->kind() == nrbf::ObjectKind::Class) {
            // The graph keeps ownership, so these pointers must not outlive it. Constness of the
            // graph does not extend to the objects it points to, which is why callers can change
            // them.
            out.push_back(static_cast<nrbf::ClassObject*>(object.get()));
        }
    }
    return out;
}

TEST(SaveCodec, ReaderToleratesOtherMemberOrderExtraMembersAndAnotherLibraryVersion) {
    const SaveDataList list = SampleSaves()[0].list;
    nrbf::Graph graph = game::SaveDataListToGraph(list);
    const std::string otherLib =
        "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    for (auto* obj : Classes(graph)) {
        // The list keeps its own name, library and members, so the changes fall on the save
        // records alone.
        if (nrbf::IsListClass(*obj)) continue;
        std::reverse(obj->members.begin(), obj->members.end());
        obj->AddInt32("addedInALaterBuild", 7);
        obj->AddString("anotherNewField", "x");
        obj->library = otherLib;
    }
    // The altered graph goes straight to the nrbf writer, because EncodeSaveData starts from
    // records and would build the normal layout again.
    auto bytes = nrbf::Write(graph);
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    std::string error;
    auto decoded = game::DecodeSaveData(*bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, list);
}

// A little-endian byte builder for streams written by hand.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& u8(int v) {
        // Keeps the low eight bits. Like the other builders it returns *this, so calls can be
        // chained in stream order.
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        // The cast to unsigned makes the shifts plain bit moves for negative values too: -1
        // becomes FF FF FF FF, and 10 becomes 0A 00 00 00.
        for (int i = 0; i < 4; ++i) u8((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& str(const std::string& s) {
        // The length prefix carries seven bits per byte, lowest group first, with the high bit set
        // while more follow. A length of 200 gives C8 01: 200 & 0x7F is 0x48, plus 0x80, then 1.
        // The do-while makes an empty string still write its single zero byte.
        size_t n = s.size();
        do {
            u8((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
            n >>= 7;
        } while (n);
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& classInfo(std::int32_t id, const std::string& name,
                     const std::vector<std::string>& members) {
        // Writes the id, name, member count and member names. The member types, the library id and
        // the values must follow from the caller.
        i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) str(m);
        return *this;
    }
};

// What .NET writes differently or accepts: a library id other than 2 and another version in its
// name, ids with gaps, members in another order plus an unknown one, full metadata repeated for
// a second object of a class, a list whose capacity exceeds its size, strings shared between
// members, a forward reference, and bytes after the end of the stream.
TEST(SaveCodec, ReaderAcceptsAHandWrittenStreamInAnotherLayout) {
    const std::string lib =
        "Assembly-CSharp, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null";
    const std::string listName = "System.Collections.Generic.List`1[[SaveData, " + lib + "]]";
    Bytes b;
    // Stream header: record type 0, root object id 10, header id -1, format version 1.0.
    b.u8(0).i32(10).i32(-1).i32(1).i32(0);
    // Record 12 defines the library under id 77, which later class descriptions refer to.
    b.u8(12).i32(77).str(lib);
    // Record 5 is a class with member types. Type 3 marks DataList as a system class, so its name
    // follows without a library id; the closing 77 belongs to SaveDataList itself.
    b.u8(5).classInfo(10, "SaveDataList", {"DataList"}).u8(3).str(listName).i32(77);
    // Record 9 refers to object 20, which is defined by the next record.
    b.u8(9).i32(20);
    // Record 4 is a system class, so no library id ends its description. The type bytes 0, 4, 0
    // say primitive, class, primitive for _version, _items and _size.
    b.u8(4).classInfo(20, listName, {"_version", "_items", "_size"}).u8(0).u8(4).u8(0);
    b.u8(8).str("SaveData[]").i32(77).u8(8);
    // The values in member order: version 5, a reference to array 30, and size 2.
    b.i32(5).u8(9).i32(30).i32(2);
    // Record 7 is an array: id 30, single-dimensional, rank 1, length 3, items of class SaveData.
    b.u8(7).i32(30).u8(0).i32(1).i32(3).u8(4).str("SaveData").i32(77);
    // Two references and a null fill the three places. As _size is 2, the third must not turn into
    // a slot.
    b.u8(9).i32(40).u8(9).i32(50).u8(10);
    b.u8(5).classInfo(40, "SaveData",
                      {"AudioState", "Version", "DialogState", "GameState", "StageStage",
                       "StoryState", "SaveTime"});
    // One type byte per member in the order just named: 1 is a string, 0 a primitive, 4 a class.
    // The extra details follow in the same order, starting with 8 (Int32) for the unknown Version
    // member.
    b.u8(1).u8(0).u8(4).u8(4).u8(4).u8(1).u8(1);
    b.u8(8).str("DialogView+DialogState").i32(77).str("GameManager+GameState").i32(77);
    b.str("StageManager+State").i32(77).i32(77);
    // AudioState defines string 41, Version is 3, DialogState points ahead to object 60, and
    // GameState and StageStage are null.
    b.u8(6).i32(41).str("theme").i32(3).u8(9).i32(60).u8(10).u8(10);
    // StoryState defines string 45. SaveTime reuses string 41, so it must read back as "theme",
    // the same as AudioState.
    b.u8(6).i32(45).str("{}").u8(9).i32(41);
    b.u8(5).classInfo(
        50, "SaveData",
        {"SaveTime", "StoryState", "StageStage", "GameState", "DialogState", "AudioState"});
    b.u8(1).u8(1).u8(4).u8(4).u8(4).u8(1);
    b.str("StageManager+State").i32(77).str("GameManager+GameState").i32(77);
    b.str("DialogView+DialogState").i32(77).i32(77);
    // Five nulls, then AudioState as a reference to string 45, which was defined inside the first
    // slot.
    b.u8(10).u8(10).u8(10).u8(10).u8(10).u8(9).i32(45);
    b.u8(5).classInfo(
        60, "DialogView+DialogState",
        {"awaitingTooManyChoices", "awaitingArcadeChoices", "awaitingWhoDunnitChoices",
         "awaitingLibraryChoices", "isShowingBespokeChoices", "currentSpeaker", "currentDialog"});
    // Seven type bytes (five primitives, two strings), then five more naming each primitive as
    // Boolean, then the library id.
    b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).u8(1).i32(77);
    // The booleans alternate, starting with true, so swapped fields would show. The speaker is
    // string 61 and the dialog text is null.
    b.u8(1).u8(0).u8(1).u8(0).u8(1).u8(6).i32(61).str("mara").u8(10);
    // Record 11 ends the message; the two bytes after it must be ignored.
    b.u8(11).u8(0xDE).u8(0xAD);

    std::string error;
    auto decoded = game::DecodeSaveData(b.data, error);
    ASSERT_TRUE(decoded) << error;
    SaveData first;
    first.SaveTime = "theme";
    first.StoryState = "{}";
    // The trailing {} is currentDialog, which was null in the stream.
    first.DialogState = game::DialogViewDialogState{true, false, true, false, true, "mara", {}};
    first.AudioState = "theme";
    SaveData second;
    second.AudioState = "{}";
    EXPECT_EQ(*decoded, (SaveDataList{{{first, second}}}));
}

nrbf::ClassObject& ClassNamed(const nrbf::Graph& graph, std::string_view name) {
    for (auto* obj : Classes(graph)) {
        if (obj->name == name) return *obj;
    }
    // Throws when nothing matches, so a mistyped name stops the test with a clear message. With
    // several objects of one class, the first in graph order is returned.
    throw std::runtime_error("no class " + std::string(name));
}

nrbf::Member& MemberOf(const nrbf::Graph& graph, std::string_view cls, std::string_view member) {
    nrbf::Member* m = ClassNamed(graph, cls).Find(member);
    if (!m) throw std::runtime_error("no member " + std::string(member));
    // The reference points into the class object, so it must not be kept across a change to that
    // object's member list.
    return *m;
}

TEST(SaveCodec, ReaderReportsWrongTypesAndWrongRoots) {
    struct Case {
        const char* what;
        std::function<void(nrbf::Graph&)> damage;
        std::vector<std::string> messageParts;
    };
    const std::vector<Case> cases = {
        {"root of another class",
         [](nrbf::Graph& g) { ClassNamed(g, "SaveDataList").name = "SettingsData"; },
         {"root", "not a SaveDataList", "SettingsData"}},
        {"root a string",
         [](nrbf::Graph& g) { g.root = &g.NewString("SaveDataList"); },
         {"not a SaveDataList"}},
        {"DataList not a list",
         [](nrbf::Graph& g) {
             auto& m = MemberOf(g, "SaveDataList", "DataList");
             auto& other = g.NewClass("SaveData", kLib);
             // Declared type and value change together, so the member agrees with itself and the
             // codec has to notice that it is not a list.
             m.type = TypeInfo::Class("SaveData", kLib);
             m.value = &other;
         },
         {"DataList", "expected a List of SaveData"}},
        {"slot holds a string",
         [](nrbf::Graph& g) {
             for (auto* obj : Classes(g)) {
                 if (!nrbf::IsListClass(*obj)) continue;
                 // Swaps the first item alone; the array still declares its original item type, so
                 // the object found there has to be checked.
                 obj->Find("_items")->value.AsArray()->items[0] = &g.NewString("slot");
             }
         },
         {"DataList[0]", "expected a SaveData"}},
        {"boolean written as Int32",
         [](nrbf::Graph& g) {
             auto& m = MemberOf(g, "StageManager+State", "isSepia");
             m.type = TypeInfo::Of(PrimitiveType::Int32);
             m.value = nrbf::Primitive(std::int32_t{1});
         },
         {"DataList[0].StageStage", "isSepia"}},
        {"float written as Double",
         [](nrbf::Graph& g) {
             auto& m = MemberOf(g, "StageCharacter+State", "xPosition");
             m.type = TypeInfo::Of(PrimitiveType::Double);
             m.value = nrbf::Primitive(2.0);
         },
         {"DataList[0].StageStage.StageCharacters[0]", "xPosition"}},
        {"string written as Int32",
         [](nrbf::Graph& g) {
             auto& m = MemberOf(g, "SaveData", "SaveTime");
             m.type = TypeInfo::Of(PrimitiveType::Int32);
             m.value = nrbf::Primitive(std::int32_t{5});
         },
         {"DataList[0]", "SaveTime"}},
        {"missing member",
         [](nrbf::Graph& g) {
             auto& members = ClassNamed(g, "GameManager+GameState").members;
             // Index 3 is inConversation, the fourth member in the layout that the graph test
             // above fixes.
             members.erase(members.begin() + 3);
         },
         {"DataList[0].GameState", "inConversation"}},
        {"record of another class",
         [](nrbf::Graph& g) {
             auto& m = MemberOf(g, "SaveData", "GameState");
             // The declared type stays GameState while the value is a dialog record, so the reader
             // has to look at the object itself. The message must name both classes.
             m.value = &ClassNamed(g, "DialogView+DialogState");
         },
         {"DataList[0].GameState", "expected an instance of GameManager+GameState",
          "DialogView+DialogState"}},
        {"struct member null",
         [](nrbf::Graph& g) { MemberOf(g, "GameManager+GameState", "screenShakeData").value = {}; },
         {"DataList[0].GameState.screenShakeData", "null"}},
        {"array of the wrong item type",
         [](nrbf::Graph& g) {
             auto& arr = g.NewArray(TypeInfo::Of(PrimitiveType::Int32));
             arr.Append(nrbf::Primitive(std::int32_t{3}));
             auto& m = MemberOf(g, "StageManager+State", "StageShowImagesActive");
             m.type = arr.MemberType();
             m.value = &arr;
         },
         {"DataList[0].StageStage.StageShowImagesActive", "expected an array of String"}},
        {"character of another class",
         [](nrbf::Graph& g) {
             auto* arr = MemberOf(g, "StageManager+State", "StageCharacters").value.AsArray();
             // Relies on FilledSlot giving at least two characters. Damaging the second shows that
             // the reported path carries the real index.
             arr->items[1] = &g.NewClass("StageCharacter+Portrait", kLib);
         },
         {"DataList[0].StageStage.StageCharacters[1]", "StageCharacter+Portrait"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh graph for each case, so one case's damage cannot reach the next.
        nrbf::Graph graph = game::SaveDataListToGraph(SaveDataList{{{FilledSlot("Car", 40)}}});
        c.damage(graph);
        std::string error;
        // Reads the graph directly, without writing bytes, so a failure here comes from the
        // codec's own checks and not from the nrbf reader.
        auto decoded = game::SaveDataListFromGraph(graph, error);
        ASSERT_FALSE(decoded);
        for (const auto& part : c.messageParts) {
            EXPECT_NE(error.find(part), std::string::npos) << error << " lacks " << part;
        }
    }
}

// Damaged copies of a real three-slot file: every truncation is an error; flipped bytes are an
// error or a valid file, never a crash (the sanitizer build runs this too).
TEST(SaveCodec, DamagedFilesAreRejectedWithoutCrashing) {
    SaveDataList list{{{FilledSlot("Car", 200), SaveData{}, FilledSlot("Sleeper", 150)}}};
    std::string error;
    auto bytes = game::EncodeSaveData(list, error);
    ASSERT_TRUE(bytes);
    const std::vector<std::uint8_t>& good = *bytes;
    // Tries every prefix from empty to one byte short of the whole file, so losing just the last
    // byte must be reported as well.
    for (size_t n = 0; n < good.size(); ++n) {
        error.clear();
        auto decoded = game::DecodeSaveData(std::span(good.data(), n), error);
        ASSERT_FALSE(decoded) << "truncated to " << n << " bytes";
        EXPECT_FALSE(error.empty());
    }
    int rejected = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<std::uint8_t> damaged = good;
        // Inverts all eight bits of one byte. The copy is made anew on each pass, so exactly one
        // byte is wrong at a time.
        damaged[i] ^= 0xFF;
        error.clear();
        auto decoded = game::DecodeSaveData(damaged, error);
        // A changed byte can still leave a readable file, for example within a string's text, so
        // success is accepted and a message is required only on rejection.
        if (!decoded) {
            ++rejected;
            EXPECT_FALSE(error.empty());
        }
    }
    // Guards against a decoder that accepts whatever it is given, which the loop alone would let
    // pass.
    EXPECT_GT(rejected, 0);
}

}  // namespace
