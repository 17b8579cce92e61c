// Decoding: a save-file-shaped stream, every value and array kind, references forwards and in
// cycles, and the malformed inputs that must be rejected with what and where.
#include "nrbf/reader.h"

#include <gtest/gtest.h>

#include "bytes.h"
#include "nrbf/writer.h"
#include "save_fixture.h"

namespace nrbf {
namespace {

using test::Bytes;

// Feeds streams to the reader and inspects the resulting graph, or the message and offset of the
// error. Well-formed input goes through this helper, which records a failure and returns an empty
// graph, so callers check the root before following it. Several tests also write the graph again
// to show that nothing was lost. The malformed cases live in one table, whose offsets are counted
// by hand from the record layouts, so changing a shared stream prefix shifts many of them.
Graph MustRead(const std::vector<std::uint8_t>& bytes) {
    auto g = Read(bytes);
    EXPECT_TRUE(g) << g.error().ToString();
    return g ? std::move(*g) : Graph();
}

TEST(Reader, DecodesSaveFile) {
    // 20000 is above 16383, the most that two 7-bit groups can hold, so the prefix is A0 9C 01.
    std::string story(20000, 's');  // a three-byte length prefix
    auto bytes = test::ExpectedSaveBytes(story);
    Graph g = MustRead(bytes);
    EXPECT_EQ(g.streamLength, bytes.size());

    const ClassObject* root = g.root.AsClass();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "SaveDataList");
    EXPECT_EQ(root->library, test::kGameLibrary);
    auto list = root->GetClass("DataList");
    // Two things are checked: that the lookup succeeded, and that the pointer it returned is not
    // null.
    ASSERT_TRUE(list && *list);
    auto slots = ListItems(**list);
    ASSERT_TRUE(slots) << slots.error().message;
    ASSERT_EQ(slots->size(), 3u);
    EXPECT_EQ((*(*list)->GetArray("_items"))->items.size(), 4u);  // capacity, not size

    const ClassObject* slot = (*slots)[0].AsClass();
    ASSERT_TRUE(slot);
    EXPECT_EQ(**slot->GetString("SaveTime"), "December 23, 2026 9:41 AM");
    EXPECT_EQ(**slot->GetString("StoryState"), story);
    EXPECT_EQ(**slot->GetString("AudioState"), "music_night");

    const ClassObject* stage = *slot->GetClass("StageStage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->name, "StageManager+State");
    const ArrayObject* images = *stage->GetArray("StageShowImagesActive");
    ASSERT_TRUE(images);
    EXPECT_EQ(**images->GetString(0), "closeup");
    // A null item is a successful lookup holding an empty optional, unlike a missing item or a
    // wrong type, which would be an error.
    EXPECT_FALSE(images->GetString(1)->has_value());
    EXPECT_EQ(**images->GetString(2), "tempbg");
    EXPECT_TRUE(*stage->GetBool("hasBlackOverlay"));
    const ClassObject* character = *(*stage->GetArray("StageCharacters"))->GetClass(0);
    ASSERT_TRUE(character);
    EXPECT_EQ(*character->GetSingle("xPosition"), -2.5f);
    EXPECT_TRUE(*character->GetBool("IsTalking"));

    const ClassObject* game = *slot->GetClass("GameState");
    const ClassObject* shake = *game->GetClass("screenShakeData");
    ASSERT_TRUE(shake);
    EXPECT_TRUE(shake->isValueType);
    // Structs stored inline carry negative ids, which sets them apart from objects that references
    // can name.
    EXPECT_LT(shake->id, 0);
    EXPECT_EQ(*shake->GetSingle("shakeIntensity"), 0.25f);

    // The speaker string was written once and referenced: one object, seen from both places.
    const ClassObject* dialog = *slot->GetClass("DialogState");
    EXPECT_EQ(*dialog->GetStringObject("currentSpeaker"), *character->GetStringObject("Name"));

    for (int i : {1, 2}) {
        const ClassObject* empty = (*slots)[static_cast<std::size_t>(i)].AsClass();
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->name, "SaveData");
        EXPECT_FALSE(empty->GetString("StoryState")->has_value());
        // A null class member is a success with a null pointer, so the result is dereferenced and
        // compared with nullptr.
        EXPECT_EQ(*empty->GetClass("GameState"), nullptr);
    }
}

TEST(Reader, StopsAtMessageEndAndIgnoresTrailingBytes) {
    Bytes b;
    b.header().string(1, "root").end();
    // The length is taken before the junk is added: 17 header bytes, 10 for the string record and
    // 1 for the end, so 28. The reader must report that and not the 31 bytes it was given.
    std::size_t length = b.size();
    b.u8s({0xDE, 0xAD, 0x05});
    Graph g = MustRead(b.data);
    EXPECT_EQ(g.streamLength, length);
    EXPECT_EQ(g.root.AsString()->value, "root");
}

TEST(Reader, LengthPrefixesOfOneToFiveBytes) {
    struct Case {
        std::uint32_t length;
        std::vector<std::uint8_t> prefix;
    };
    // The lengths sit on both sides of each 7-bit step: 127 and 128, 16383 and 16384, and 2097152
    // (2^21) as the first to need four bytes.
    const Case cases[] = {
        {0, {0x00}},
        {12, {0x0C}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {571, {0xBB, 0x04}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const Case& c : cases) {
        Graph g;
        g.root = Value(&g.NewString(std::string(c.length, 'q')));
        auto bytes = Write(g);
        ASSERT_TRUE(bytes);
        // The prefix begins at 22, after the 17-byte header, the record type byte and the 4-byte
        // id.
        std::vector<std::uint8_t> prefix(bytes->begin() + 22,
                                         bytes->begin() + 22 + static_cast<long>(c.prefix.size()));
        EXPECT_EQ(prefix, c.prefix) << c.length;
        Graph back = MustRead(*bytes);
        EXPECT_EQ(back.root.AsString()->value.size(), c.length);
    }
    // The largest value a five-byte prefix may carry is accepted as a prefix (and then found
    // to run past the end), one above it is not.
    Bytes max;
    // Four groups of seven set bits make 28, and the last byte adds three more, which gives 31 set
    // bits, or 2^31 - 1.
    max.header().u8(6).i32(1).u8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    EXPECT_NE(Read(max.data).error().message.find("runs past the end"), std::string::npos);
}

TEST(Reader, PrimitivesOfEveryTypeAsMembersAndBoxed) {
    Bytes b;
    b.header().library(2, "Lib");
    const char* names[] = {"b",  "u8", "c",  "m",  "d",   "i16", "i32", "i64",
                           "s8", "f",  "ts", "dt", "u16", "u32", "u64"};
    // These codes pair up with the names above by position. Code 4 is left out because the reader
    // refuses it as a primitive type.
    const std::uint8_t types[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    b.u8(5).i32(1).str("All").i32(16);
    for (const char* n : names) b.str(n);
    b.str("boxed");
    // The class record lists the binary types of its members first and the extra type details
    // after them. The fifteen primitives each need a code there, while the Object member adds
    // nothing.
    for (int i = 0; i < 15; ++i) b.u8(0);
    b.u8(2);  // boxed: Object
    for (std::uint8_t t : types) b.u8(t);
    b.i32(2);
    // Values of primitive members follow with no record headers, in declaration order, so one
    // wrong width would shift all that come after. The Char takes three bytes here because it is
    // stored as UTF-8.
    b.u8(1).u8(200).u8s({0xE2, 0x82, 0xAC}).str("-123.45").raw(0.1).raw<std::int16_t>(-2);
    b.i32(-7).raw<std::int64_t>(-9000000000).raw<std::int8_t>(-128).raw(1.5f);
    // A DateTime packs its kind into the top two bits and the ticks into the other 62, so this
    // value reads back as kind 1 and 12345 ticks.
    b.raw<std::int64_t>(900000000).raw<std::uint64_t>((1ull << 62) | 12345);
    b.raw<std::uint16_t>(65535).raw<std::uint32_t>(4000000000u).raw<std::uint64_t>(~0ull);
    b.u8(8).u8(8).i32(42);  // MemberPrimitiveTyped Int32
    b.end();
    Graph g = MustRead(b.data);
    ASSERT_TRUE(g.root.AsClass());
    const ClassObject& c = *g.root.AsClass();
    EXPECT_TRUE(*c.GetBool("b"));
    EXPECT_EQ(std::get<std::uint8_t>(*c.GetPrimitive("u8")), 200);
    EXPECT_EQ(std::get<Char>(*c.GetPrimitive("c")).code, U'\u20AC');
    EXPECT_EQ(std::get<Decimal>(*c.GetPrimitive("m")).text, "-123.45");
    EXPECT_EQ(*c.GetDouble("d"), 0.1);
    EXPECT_EQ(std::get<std::int16_t>(*c.GetPrimitive("i16")), -2);
    EXPECT_EQ(*c.GetInt32("i32"), -7);
    EXPECT_EQ(std::get<std::int64_t>(*c.GetPrimitive("i64")), -9000000000);
    EXPECT_EQ(std::get<std::int8_t>(*c.GetPrimitive("s8")), -128);
    EXPECT_EQ(*c.GetSingle("f"), 1.5f);
    EXPECT_EQ(std::get<TimeSpan>(*c.GetPrimitive("ts")).ticks, 900000000);
    DateTime dt = std::get<DateTime>(*c.GetPrimitive("dt"));
    EXPECT_EQ(dt.ticks(), 12345u);
    EXPECT_EQ(dt.kind(), 1);
    EXPECT_EQ(std::get<std::uint16_t>(*c.GetPrimitive("u16")), 65535);
    EXPECT_EQ(std::get<std::uint32_t>(*c.GetPrimitive("u32")), 4000000000u);
    EXPECT_EQ(std::get<std::uint64_t>(*c.GetPrimitive("u64")), ~0ull);
    EXPECT_EQ(*c.GetInt32("boxed"), 42);
    EXPECT_EQ(c.members[15].type.kind, BinaryType::Object);

    // And the writer gives the same bytes back.
    auto again = Write(g);
    ASSERT_TRUE(again);
    // Comparing with the hand-made bytes also proves that the boxed value kept its own record and
    // type code.
    EXPECT_EQ(*again, b.data);
}

TEST(Reader, ArraysOfEveryKind) {
    Bytes b;
    b.header().library(2, "Lib");
    // Root: object[] of a boxed int, a string, a null run, a nested reference, a struct.
    b.u8(16).i32(1).i32(9);
    // Slots 0 to 6 are filled here: the boxed 5, the string, two nulls from one run, then three
    // references to arrays that appear only later in the stream.
    b.u8(8).u8(8).i32(5).string(3, "s").u8(13).u8(2).ref(4).ref(5).ref(6);
    b.u8(5).i32(-7).str("P").i32(1).str("x").u8(0).u8(8).i32(2).i32(9);  // inline struct
    // A run of 0 fills no slot, so the struct stays in slot 7 and the next null takes slot 8, the
    // last of nine.
    b.u8(14).i32(0);  // an empty null run is harmless
    b.null();
    // 4: int[2,3] row-major.
    b.u8(7).i32(4).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    // The product of the lengths, 2 * 3, fixes how many values follow. Rows come first, so the 6
    // lands at flat index 5.
    for (int i = 1; i <= 6; ++i) b.i32(i);
    // 5: int[][] with one inner array (8, referenced before it is defined) and a null.
    b.u8(7).i32(5).u8(1).i32(1).i32(2).u8(7).u8(8).ref(8).null();
    // 6: string[3] starting at index 5 (SingleOffset), ending in a run of 2 nulls.
    b.u8(7).i32(6).u8(3).i32(1).i32(3).i32(5).u8(1).string(9, "five").u8(14).i32(2);
    // 8: the inner int[].
    b.u8(15).i32(8).i32(2).u8(8).i32(10).i32(20);
    b.end();
    Graph g = MustRead(b.data);
    ASSERT_TRUE(g.root.AsArray());
    const ArrayObject& objs = *g.root.AsArray();
    ASSERT_EQ(objs.items.size(), 9u);
    EXPECT_TRUE(objs.items[8].IsNull());
    EXPECT_EQ(std::get<std::int32_t>(*objs.items[0].AsPrimitive()), 5);
    EXPECT_EQ(objs.items[1].AsString()->value, "s");
    EXPECT_TRUE(objs.items[2].IsNull() && objs.items[3].IsNull());

    const ArrayObject& rect = *objs.items[4].AsArray();
    EXPECT_EQ(rect.shape, ArrayShape::Rectangular);
    EXPECT_EQ(rect.lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(std::get<std::int32_t>(*rect.items[5].AsPrimitive()), 6);
    EXPECT_EQ(rect.MemberType(), TypeInfo::SystemClass("System.Int32[,]"));

    const ArrayObject& jagged = *objs.items[5].AsArray();
    EXPECT_EQ(jagged.shape, ArrayShape::Jagged);
    // The item type is itself an array type, and the array's own type name then gains a second
    // pair of brackets.
    EXPECT_EQ(jagged.itemType, TypeInfo::PrimitiveArray(PrimitiveType::Int32));
    const ArrayObject& inner = *jagged.items[0].AsArray();
    EXPECT_EQ(std::get<std::int32_t>(*inner.items[1].AsPrimitive()), 20);
    EXPECT_TRUE(jagged.items[1].IsNull());
    EXPECT_EQ(jagged.MemberType(), TypeInfo::SystemClass("System.Int32[][]"));

    const ArrayObject& offset = *objs.items[6].AsArray();
    // The lower bound is kept beside the items and does not shift them: index 5 in .NET terms is
    // items[0] here.
    EXPECT_EQ(offset.lowerBounds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(offset.items[0].AsString()->value, "five");
    EXPECT_TRUE(offset.items[2].IsNull());

    const ClassObject& point = *objs.items[7].AsClass();
    EXPECT_TRUE(point.isValueType);
    EXPECT_EQ(*point.GetInt32("x"), 9);
}

TEST(Reader, ForwardReferencesAndCycles) {
    Bytes b;
    b.header().library(2, "Lib");
    // For a class-typed member the extra type details are a class name and a library id, so the 2
    // appears twice: once for the member and once for the class itself. The value refers to object
    // 3, not yet read.
    b.u8(5).i32(1).str("Node").i32(1).str("next").u8(4).str("Node").i32(2).i32(2).ref(3);
    // This short record gives only a new id and the id of an earlier class record, whose name and
    // member layout it reuses.
    b.u8(1).i32(3).i32(1).ref(1);  // the second node points back at the first
    b.end();
    Graph g = MustRead(b.data);
    const ClassObject* a = g.root.AsClass();
    ASSERT_TRUE(a);
    const ClassObject* next = *a->GetClass("next");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, "Node");
    EXPECT_EQ(*next->GetClass("next"), a);
    // The cycle survives a write and a read.
    auto bytes = Write(g);
    ASSERT_TRUE(bytes);
    Graph back = MustRead(*bytes);
    const ClassObject* b1 = back.root.AsClass();
    ASSERT_TRUE(b1);
    // Following the link twice must return to the starting pointer. An equal but separate copy
    // would fail.
    EXPECT_EQ(*(*b1->GetClass("next"))->GetClass("next"), b1);
}

struct Bad {
    const char* name;
    Bytes bytes;
    const char* message;  // a part of the expected message
    // The exact position that the reader must report, counted from the start of the stream. It is
    // usually where the offending field starts, not where reading stopped.
    std::size_t offset;
};

Bytes Header() {
    // The chained call returns a reference to the temporary, and the by-value return type copies
    // it before the temporary is destroyed. The first record after this header starts at offset
    // 17.
    return Bytes().header();
}
// A class "A" (id 1, library 2) with one member "s" of the given binary type; its value follows.
Bytes OneMember(std::uint8_t binaryType) {
    Bytes b = Header();
    b.library(2, "Lib").u8(5).i32(1).str("A").i32(1).str("s").u8(binaryType);
    // These extra details take 6 bytes and move the member's value from offset 44 to 50. For the
    // other types used below, the value starts at 44.
    if (binaryType == 4) b.str("A").i32(2);
    return b.i32(2);
}

std::vector<Bad> BadStreams() {
    std::vector<Bad> v;
    v.push_back({"empty", Bytes(), "truncated: header needs 1 bytes, 0 left", 0});
    v.push_back({"wrong first record", Bytes().u8(5), "not an MS-NRBF stream", 0});
    // The major version follows the record type byte and two 4-byte ids, hence offset 9.
    v.push_back({"major version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0),
                 "unsupported major version 2", 9});
    v.push_back({"unknown record", Header().u8(18), "unknown record type 18", 17});
    v.push_back({"method call", Header().u8(21), "MethodCall cannot stand", 17});
    // One complete string record takes 7 bytes, so the reader looks for the next record type at 17
    // + 7 = 24 and finds the end of the data.
    v.push_back({"no MessageEnd", Header().string(1, "x"), "truncated: record type", 24});
    v.push_back({"long prefix", Header().u8(6).i32(1).u8s({0x80, 0x80, 0x80, 0x80, 0x80, 0}),
                 "length prefix longer than 5 bytes", 22});
    // The fifth byte may add only three bits. 0x0F adds a fourth, which sets bit 31 and would make
    // a signed length negative.
    v.push_back({"prefix too big", Header().u8(6).i32(1).u8s({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
                 "length prefix above 2^31 - 1", 22});
    v.push_back({"string past end", Header().u8(6).i32(1).u8(5).u8s({'a', 'b'}),
                 "length 5 runs past the end (2 bytes left)", 22});
    v.push_back(
        {"negative length", Header().u8(17).i32(1).i32(-1), "array Length is negative (-1)", 22});
    // Three nulls are offered to an array of two slots. The error points at the run itself, at 26.
    v.push_back({"null run overflow", Header().u8(17).i32(1).i32(2).u8(13).u8(3),
                 "null run of 3 overflows", 26});
    v.push_back({"metadata id", Header().u8(1).i32(1).i32(5),
                 "MetadataId 5 names no earlier class record", 22});
    v.push_back({"library id", Header().u8(5).i32(1).str("A").i32(0).i32(7),
                 "library id 7 is not defined before its use", 28});
    // References may point forwards, so a missing target can be known only after the whole stream
    // is read. The error must still name the place of the reference, which means its offset has to
    // be remembered.
    v.push_back({"undefined reference", OneMember(1).ref(9).end(),
                 "object id 9, which is never defined", 44});
    v.push_back({"duplicate id", Header().string(1, "a").string(1, "b").end(),
                 "object id 1 defined twice", 25});
    v.push_back({"duplicate library", Header().library(2, "L").library(2, "M").end(),
                 "library id 2 defined twice", 25});
    v.push_back({"members without types", Header().u8(3).i32(1).str("A").i32(0).i32(2),
                 "ClassWithMembers (members without types) is not supported", 17});
    v.push_back({"class where a string is declared",
                 OneMember(1).u8(1).i32(2).i32(1).u8s({0}).end(),
                 "ClassWithId cannot stand for A.s (declared String)", 44});
    // The member refers to its own class object, an id that exists but has the wrong kind for a
    // declared string.
    v.push_back({"reference to a non-string", OneMember(1).ref(1).end(),
                 "where a string is declared, but it is not a string", 44});
    // A run of nulls may fill array slots, but a class member takes exactly one value, so the
    // record is refused here.
    v.push_back({"null run in a class", OneMember(1).u8(13).u8(2).end(),
                 "ObjectNullMultiple256 cannot stand for A.s", 44});
    v.push_back(
        {"MessageEnd among values", OneMember(2).end(), "MessageEnd cannot stand for A.s", 44});
    v.push_back({"a member's string cut short", OneMember(1).u8(6).i32(2).u8(5).u8s({'a', 'b'}),
                 "BinaryObjectString Value of A.s: length 5 runs past the end", 49});
    v.push_back({"a member name cut short",
                 Header().u8(4).i32(1).str("A").i32(1).u8(5).u8s({'a', 'b'}),
                 "member name in SystemClassWithMembersAndTypes \"A\": length 5 runs past", 28});
    // The array's items start at 26. The first string takes 7 bytes, and the second has its type
    // at 33, its id at 34 and its broken prefix at 38. The message names the item by array id and
    // index.
    v.push_back({"an array item cut short",
                 Header().u8(17).i32(3).i32(2).string(4, "x").u8(6).i32(5).u8(5).u8('a'),
                 "BinaryObjectString Value of array 3[1]: length 5 runs past the end", 38});
    // Nothing is wrong until the end of the stream, yet the offset leads back to the root id in
    // the header, right after the first byte.
    v.push_back({"root never defined", Bytes().header(5).string(1, "x").end(),
                 "the header's root id 5 is never defined", 1});
    v.push_back({"id zero", Header().string(0, "x").end(), "object id 0 is not valid", 18});
    v.push_back(
        {"negative reference", OneMember(1).ref(-4).end(), "MemberReference to invalid id -4", 45});
    v.push_back({"boolean not 0 or 1", Header().u8(15).i32(1).i32(1).u8(1).u8(2).end(),
                 "Boolean value 2 is not 0 or 1", 27});
    v.push_back({"primitive type 4", Header().u8(15).i32(1).i32(1).u8(4).end(),
                 "invalid primitive type 4", 26});
    v.push_back({"binary type 8", Header().u8(5).i32(1).str("A").i32(1).str("s").u8(8),
                 "invalid binary type 8", 30});
    v.push_back({"rank 0", Header().u8(7).i32(1).u8(0).i32(0), "rank 0 outside 1..32", 23});
    v.push_back({"array type 6", Header().u8(7).i32(1).u8(6), "invalid array type 6", 22});
    // 65536 * 65536 is 2^32, which wraps to 0 in 32-bit arithmetic and would pass as an empty
    // array, so the product has to be checked in a wider type or step by step.
    v.push_back({"item count overflow", Header().u8(7).i32(1).u8(2).i32(2).i32(65536).i32(65536),
                 "more than 2^31 - 1 items", 23});
    // The count is compared with the bytes left before anything is reserved for it. The offset is
    // 28, just past the count, where no data remains.
    v.push_back({"absurd member count", Header().u8(4).i32(1).str("A").i32(0x7FFFFFFF),
                 "2147483647 members cannot fit", 28});
    // Each Int32 takes 4 bytes and only 4 are left, so the length can be refused without reading
    // or allocating items.
    v.push_back({"absurd primitive array", Header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).i32(1),
                 "2147483647 Int32 items cannot fit", 27});
    // C0 80 is a two-byte spelling of code point 0, and UTF-8 does not allow such overlong forms.
    v.push_back({"invalid UTF-8 char", Header().u8(15).i32(1).i32(1).u8(3).u8(0xC0).u8(0x80),
                 "Char: invalid UTF-8 sequence", 27});
    // Two billion nulls described by five bytes: the budget refuses the graph.
    v.push_back({"absurd null run",
                 Header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end(),
                 "exceeds the memory budget", 26});
    {
        // Structs nested inline 100 deep.
        Bytes b = Header();
        b.library(2, "Lib").u8(5).i32(1).str("S").i32(1).str("s").u8(4).str("S").i32(2).i32(2);
        // Each nested record takes 9 bytes: its type, a negative id and the id of the class record
        // it reuses. The first starts at 50, so the refused one, at 50 + 64 * 9 = 626, is the
        // 65th.
        for (int i = 2; i < 102; ++i) b.u8(1).i32(-i).i32(1);
        b.null().end();
        v.push_back({"depth", b, "records nested deeper than 64", 50 + 64 * 9});
    }
    return v;
}

TEST(Reader, RejectsMalformedStreamsWithWhatAndWhere) {
    for (const Bad& bad : BadStreams()) {
        auto g = Read(bad.bytes.data);
        ASSERT_FALSE(g) << bad.name;
        // Only part of the message has to match, so wording around it may change, but the offset
        // below must be exact.
        EXPECT_NE(g.error().message.find(bad.message), std::string::npos)
            << bad.name << ": " << g.error().message;
        EXPECT_EQ(g.error().offset, bad.offset) << bad.name << ": " << g.error().message;
    }
}

TEST(Reader, MemoryBudgetIsAnOption) {
    Bytes b = Header();
    // The whole stream is 32 bytes, yet it describes 100000 slots, so the budget must count the
    // memory of the graph and not the size of the input.
    b.u8(17).i32(1).i32(100000).u8(14).i32(100000).end();
    EXPECT_TRUE(Read(b.data));
    ReadOptions small;
    // This leaves one byte per slot, which is less than a stored value needs, while the default
    // limit accepts the same stream.
    small.maxGraphBytes = 100000;
    EXPECT_FALSE(Read(b.data, small));
}

}  // namespace
}  // namespace nrbf
