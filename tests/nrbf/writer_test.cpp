// The writer's layout: BinaryFormatter's record order, id numbering, metadata reuse, string
// sharing and null runs, checked byte for byte against hand-assembled streams.
#include "nrbf/writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bytes.h"
#include "nrbf/json.h"
#include "nrbf/reader.h"
#include "save_fixture.h"

namespace nrbf {
namespace {

using test::Bytes;

// Returns an empty vector after a failed write, so a comparison with a real stream fails as well.
// It uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros need a function that
// returns void.
std::vector<std::uint8_t> MustWrite(const Graph& g) {
    auto bytes = Write(g);
    EXPECT_TRUE(bytes) << bytes.error().ToString();
    return bytes ? *bytes : std::vector<std::uint8_t>();
}

TEST(Writer, SaveFileLayoutMatchesBinaryFormatter) {
    // The prefix holds seven bits of the length per byte, so 127 is the most one byte can give.
    // 300 is 2 * 128 + 44, written as 0xAC 0x02.
    std::string story(300, 'x');  // a two-byte length prefix
    EXPECT_EQ(MustWrite(test::BuildSaveGraph(story)), test::ExpectedSaveBytes(story));
}

TEST(Writer, NullRunsInOneDimensionalArraysOnly) {
    struct Case {
        std::vector<int> pattern;  // 1 a string, 0 a null
        // Only the item records; the loop below adds the header, the array record and the end
        // around them.
        Bytes items;
    };
    auto run = [](int n) {
        // Parentheses matter here: braces would make a vector of two elements, n and 0.
        std::vector<int> v(static_cast<std::size_t>(n), 0);
        return v;
    };
    std::vector<Case> cases;
    // A lone null keeps the plain null record. From two on, a run becomes one record with a count,
    // held in a byte up to 255 and in an Int32 from 256, so the cases sit on both sides of each
    // limit.
    cases.push_back({{0}, Bytes().null()});
    cases.push_back({run(2), Bytes().u8s({13, 2})});
    cases.push_back({run(255), Bytes().u8s({13, 255})});
    cases.push_back({run(256), Bytes().u8(14).i32(256)});
    // The array is 1 and the first string 2. The run of three nulls uses no id, so the second
    // string is 3, and the last null stands alone. The two strings are equal in text but are
    // separate objects, hence no reference.
    cases.push_back(
        {{1, 0, 0, 0, 1, 0}, Bytes().string(2, "a").u8s({13, 3}).string(3, "a").null()});
    for (const Case& c : cases) {
        Graph g;
        ArrayObject& a = g.NewArray(TypeInfo::String());
        for (int p : c.pattern) p ? a.AppendString("a") : a.AppendNull();
        g.root = Value(&a);
        Bytes expected;
        // The length counts items, not records: 256 nulls give a length of 256 although a single
        // record follows.
        expected.header().u8(17).i32(1).i32(static_cast<std::int32_t>(c.pattern.size()));
        expected.append(c.items).end();
        EXPECT_EQ(MustWrite(g), expected.data) << c.pattern.size();
    }
    // A two-dimensional array writes one ObjectNull per null item.
    Graph g;
    ArrayObject& a = g.NewArray(TypeInfo::String(), {2, 2}, ArrayShape::Rectangular);
    // Filled directly, as the lengths are already fixed at 2 by 2; the item count must equal their
    // product, 4.
    a.items.assign(4, Value());
    g.root = Value(&a);
    Bytes expected;
    expected.header().u8(7).i32(1).u8(2).i32(2).i32(2).i32(2).u8(1).null().null().null().null();
    EXPECT_EQ(MustWrite(g), expected.end().data);
}

// Sharing goes by the string object, not by its text. The order of the members matters: c meets s
// again after another string, while d meets it straight after c, and the two cases number
// differently.
TEST(Writer, StringsSharedByIdentityAndIdsUsedUp) {
    Graph g;
    ClassObject& c = g.NewClass("C");  // a system class: no library record
    StringObject& s = g.NewString("same");
    c.AddString("a", &s).AddString("b", "same").AddString("c", &s).AddString("d", &s);
    c.AddString("e", "new");
    g.root = Value(&c);
    Bytes expected;
    expected.header().u8(4).i32(1).str("C").i32(5);
    for (const char* m : {"a", "b", "c", "d", "e"}) expected.str(m);
    expected.u8s({1, 1, 1, 1, 1});
    // a: new (2); b: an equal but distinct string (3); c: seen, uses up 4; d: met twice in a
    // row, uses up nothing; e: new (5).
    expected.string(2, "same").string(3, "same").ref(2).ref(2).string(5, "new").end();
    EXPECT_EQ(MustWrite(g), expected.data);
}

// Metadata is reused only when the class name and the members both match. q therefore refers to
// p's record, while other, also named P, has to write its own.
TEST(Writer, ClassMetadataOnFirstUseThenById) {
    Graph g;
    ArrayObject& a = g.NewArray(TypeInfo::Object());
    ClassObject& p = g.NewClass("P", "Lib");
    p.AddInt32("x", 1);
    ClassObject& q = g.NewClass("P", "Lib");
    q.AddInt32("x", 2);
    ClassObject& other = g.NewClass("P", "Lib");  // same name, other members
    other.AddBool("y", true);
    ClassObject& boxed = g.NewStruct("V", "Lib");  // a struct in an object[] is boxed
    boxed.AddInt32("v", 3);
    a.Append(&p).Append(&q).Append(&other).Append(&boxed);
    g.root = Value(&a);
    Bytes expected;
    // The four items get ids 2 to 5 as the array is written, before any class record, so the
    // library that the first of them needs becomes 6.
    expected.header().u8(16).i32(1).i32(4).ref(2).ref(3).ref(4).ref(5);
    expected.library(6, "Lib").u8(5).i32(2).str("P").i32(1).str("x").u8(0).u8(8).i32(6).i32(1);
    // Object 3, metadata from object 2, then the value of x, which is also 2.
    expected.u8(1).i32(3).i32(2).i32(2);
    expected.u8(5).i32(4).str("P").i32(1).str("y").u8(0).u8(1).i32(6).u8(1);
    // Boxed, the struct has a positive id of its own and is reached by reference, unlike a struct
    // held in a member of its own type, which is written in place.
    expected.u8(5).i32(5).str("V").i32(1).str("v").u8(0).u8(8).i32(6).i32(3);
    EXPECT_EQ(MustWrite(g), expected.end().data);
}

// The builders accept each of these graphs; the mistake comes out in Write, whose message names
// the member or item at fault.
TEST(Writer, RefusesGraphsItCannotEncode) {
    struct Case {
        const char* name;
        std::function<void(Graph&)> build;
        const char* message;
    };
    const Case cases[] = {
        {"null root", [](Graph&) {}, "the graph's root is null, not an object"},
        {"primitive root", [](Graph& g) { g.root = Value(std::int32_t{1}); },
         "the graph's root is Int32, not an object"},
        {"primitive member of another type",
         [](Graph& g) {
             ClassObject& c = g.NewClass("C");
             c.Add("n", TypeInfo::Of(PrimitiveType::Int32), Value(1.5f));
             g.root = Value(&c);
         },
         "C.n: declared Int32 but holds Single"},
        {"class in a string member",
         [](Graph& g) {
             ClassObject& c = g.NewClass("C");
             c.Add("s", TypeInfo::String(), Value(&c));
             g.root = Value(&c);
         },
         "C.s: declared String but holds class C"},
        {"item count",
         [](Graph& g) {
             // Pushing straight into items leaves the declared length at 3, which is how the count
             // and the lengths come to disagree.
             ClassObject& c = g.NewClass("C");
             ArrayObject& a = g.NewArray(TypeInfo::Of(PrimitiveType::Int32), {3});
             a.items.push_back(Value(std::int32_t{1}));
             c.AddObject("numbers", &a, TypeInfo());
             g.root = Value(&c);
         },
         "C.numbers (Int32[]): lengths give 3 items but it holds 1"},
        {"array item of another type",
         [](Graph& g) {
             // An array at the root has no member to be named after, so its path starts with "the
             // root".
             ArrayObject& a = g.NewArray(TypeInfo::String());
             a.Append(Value(true));
             g.root = Value(&a);
         },
         "the root (String[])[0]: declared String but holds Boolean"},
        {"value type in itself",
         [](Graph& g) {
             ClassObject& root = g.NewClass("C");
             ClassObject& v = g.NewStruct("V", "Lib");
             v.AddObject("self", &v, TypeInfo());
             // Declaring the member as V itself makes the struct hold its own value, which could
             // never be written out in full. Through a class the same loop is fine, since a
             // reference ends it.
             v.members[0].type = TypeInfo::Class("V", "Lib");
             root.AddObject("v", &v, TypeInfo());
             g.root = Value(&root);
         },
         "V.self: value type V contains itself"},
    };
    for (const Case& c : cases) {
        Graph g;
        c.build(g);
        auto bytes = Write(g);
        // Stops the test here, because error() is only meaningful when the write failed.
        ASSERT_FALSE(bytes) << c.name;
        EXPECT_EQ(bytes.error().message, c.message) << c.name;
        // The fault lies in the graph, not in a stream, so there is no byte position to report.
        EXPECT_EQ(bytes.error().offset, Error::kNoOffset);
    }
}

// A graph with every kind of value the builders make, including a cycle and a shared array.
Graph KitchenSink() {
    Graph g;
    const std::string lib = "Tests, Version=1.0.0.0";
    ClassObject& root = g.NewClass("Sink", lib);
    ClassObject& node = g.NewClass("Node", lib);
    // next points back to root, which points to node: the cycle that the round trip has to
    // restore.
    node.AddString("name", "\u00e9t\u00e9 \"quoted\"\n").AddObject("next", &root, TypeInfo());
    ArrayObject& ints =
        g.NewArray(TypeInfo::Of(PrimitiveType::Int32), {2, 2}, ArrayShape::Rectangular);
    for (std::int32_t i = 0; i < 4; ++i) ints.items.push_back(Value(i * 7));
    ArrayObject& nested =
        g.NewArray(TypeInfo::PrimitiveArray(PrimitiveType::Double), {0}, ArrayShape::Jagged);
    ArrayObject& doubles = g.NewArray(TypeInfo::Of(PrimitiveType::Double));
    doubles.Append(Value(0.1)).Append(Value(-1e300));
    nested.Append(&doubles).AppendNull().Append(&doubles);
    ArrayObject& objects = g.NewArray(TypeInfo::Object());
    objects.Append(Value(Primitive(Char{U'\u20AC'}))).Append(Value(Primitive(Decimal{"-1.25"})));
    // The top two bits of a DateTime hold its kind and the rest its ticks, so this is kind 2 with
    // 99 ticks. The ull suffix keeps the shift within 64 unsigned bits.
    objects.Append(Value(Primitive(DateTime{(2ull << 62) | 99}))).Append(&node).AppendString("s");
    // More than 255, so the run needs the Int32 count. With the five items before it the array
    // holds 305.
    for (int i = 0; i < 300; ++i) objects.AppendNull();
    ClassObject& point = g.NewStruct("Point", lib);
    point.AddSingle("x", 1.5f).AddSingle("y", -0.0f);
    ArrayObject& points = g.NewArray(TypeInfo::Class("Point", lib));
    points.Append(&point).Append(&point);
    std::vector<Value> names = {Value(&g.NewString("one")), Value()};
    ClassObject& list = g.NewList(TypeInfo::String(), names);
    ArrayObject& offset = g.NewArray(TypeInfo::Of(PrimitiveType::Int16), {2});
    offset.lowerBounds = {-3};
    offset.items = {Value(std::int16_t{-1}), Value(std::int16_t{1})};
    root.AddObject("node", &node, TypeInfo())
        .AddObject("ints", &ints, TypeInfo())
        .AddObject("nested", &nested, TypeInfo())
        .AddObject("objects", &objects, TypeInfo())
        .AddObject("point", &point, TypeInfo())
        .AddObject("points", &points, TypeInfo())
        .AddObject("list", &list, TypeInfo())
        .AddObject("offset", &offset, TypeInfo())
        .AddObject("again", &ints, TypeInfo())
        .AddNull("nothing", TypeInfo::Class("Node", lib))
        .AddPrimitive("big", std::uint64_t{~0ull})
        .AddPrimitive("span", TimeSpan{-5})
        .Add("anything", TypeInfo::Object(), Value(&node));
    g.root = Value(&root);
    return g;
}

// The original graph is compared through its bytes; the JSON comparison is between two graphs that
// were both read back.
TEST(Writer, RoundTripKeepsEveryValueAndTheBytes) {
    Graph g = KitchenSink();
    auto first = MustWrite(g);
    auto read = Read(first);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(MustWrite(*read), first);
    auto reread = Read(MustWrite(*read));
    ASSERT_TRUE(reread);
    EXPECT_EQ(ToJson(*read), ToJson(*reread));

    // The references and pointers below lead into the graph held by read, so it has to outlive
    // them.
    const ClassObject& root = *read->root.AsClass();
    const ClassObject& node = **root.GetClass("node");
    EXPECT_EQ(**node.GetString("name"), "\u00e9t\u00e9 \"quoted\"\n");
    // Compares addresses: the cycle must lead back to the same object, not to an equal copy. The
    // checks on the shared arrays work the same way.
    EXPECT_EQ(*node.GetClass("next"), &root);
    EXPECT_EQ(*root.GetArray("ints"), *root.GetArray("again"));
    const ArrayObject& nested = **root.GetArray("nested");
    EXPECT_EQ(nested.items[0].AsArray(), nested.items[2].AsArray());
    const ArrayObject& objects = **root.GetArray("objects");
    EXPECT_EQ(objects.items.size(), 305u);
    EXPECT_EQ(std::get<DateTime>(*objects.items[2].AsPrimitive()).kind(), 2);
    const ClassObject& point = **root.GetClass("point");
    EXPECT_TRUE(point.isValueType);
    // -0.0f == 0.0f is true, so only the sign bit shows that the value survived.
    EXPECT_TRUE(std::signbit(*point.GetSingle("y")));
    auto names = ListItems(**root.GetClass("list"));
    ASSERT_TRUE(names);
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[0].AsString()->value, "one");
    EXPECT_EQ((**root.GetArray("offset")).lowerBounds, (std::vector<std::int32_t>{-3}));
    EXPECT_EQ(std::get<TimeSpan>(*root.GetPrimitive("span")).ticks, -5);
}

}  // namespace
}  // namespace nrbf
