// Graph builders and typed lookups: List<T> layout, array member types, and the errors that
// name a missing member or a wrong type.
#include "nrbf/graph.h"

#include <gtest/gtest.h>

namespace nrbf {
namespace {

// Exercises graphs built in memory, with no byte stream involved: objects come from the graph's
// factory methods and are read back through typed getters. A getter returns a result holding a
// value or an error, so tests dereference once for the result and again for the optional or
// pointer inside. Many error texts are compared whole, so rewording a message breaks these tests.
// Layout choices, such as array capacity and declared member types, are checked against tables of
// cases.
TEST(Graph, TypedLookupReportsMissingMemberAndWrongType) {
    Graph g;
    ClassObject& c = g.NewClass("Foo", "Lib");
    ClassObject& inner = g.NewClass("Bar", "Lib");
    c.AddInt32("count", 3).AddString("name", "x").AddString("none", std::nullopt);
    c.AddObject("bar", &inner, TypeInfo());
    EXPECT_EQ(*c.GetInt32("count"), 3);
    EXPECT_EQ(**c.GetString("name"), "x");
    EXPECT_FALSE(c.GetString("none")->has_value());
    EXPECT_EQ(*c.GetClass("bar"), &inner);
    EXPECT_EQ(c.Find("bar")->type, TypeInfo::Class("Bar", "Lib"));

    auto message = [](const auto& r) { return r ? std::string("ok") : r.error().message; };
    EXPECT_EQ(message(c.GetBool("count")), "Foo.count: expected Boolean, found Int32");
    EXPECT_EQ(message(c.GetSingle("name")), "Foo.name: expected Single, found String");
    EXPECT_EQ(message(c.GetString("bar")), "Foo.bar: expected String, found class Bar");
    EXPECT_EQ(message(c.GetArray("bar")), "Foo.bar: expected an array, found class Bar");
    EXPECT_EQ(message(c.GetClass("count")), "Foo.count: expected a class instance, found Int32");
    EXPECT_EQ(message(c.GetInt32("other")), "Foo: no member \"other\"");
}

TEST(Graph, ZeroIsAnInt32NotANullReference) {
    EXPECT_EQ(Value(std::int32_t{0}).Describe(), "Int32");
    // A literal 0 is also a null pointer constant, so without an exact match for int it could be
    // taken for one of the pointer constructors. A real null pointer, below, must still give a
    // null value.
    EXPECT_EQ(Value(0).Describe(), "Int32");
    StringObject* none = nullptr;
    EXPECT_TRUE(Value(none).IsNull());
}

TEST(Graph, ListLayoutAsDotNetBuildsIt) {
    struct Case {
        int size;
        std::optional<std::int32_t> capacity;
        std::size_t arrayLength;
    };
    // Without a capacity the array length is 0 for an empty list, else 4 doubled until the items
    // fit: 5 items give 8 and 9 give 16. A given capacity is used as it stands (2 items, 10 slots)
    // unless it is too small, as with 3 items and capacity 1, which gives 3 slots.
    for (Case k : {Case{0, {}, 0}, Case{1, {}, 4}, Case{3, {}, 4}, Case{5, {}, 8}, Case{9, {}, 16},
                   Case{2, 10, 10}, Case{3, 1, 3}}) {
        Graph g;
        std::vector<Value> items;
        for (int i = 0; i < k.size; ++i) items.push_back(Value(&g.NewString("s")));
        ClassObject& list = g.NewList(TypeInfo::String(), items, k.capacity, 7);
        ASSERT_EQ(list.members.size(), 3u);
        EXPECT_EQ(list.members[0].name, "_items");
        EXPECT_EQ(list.members[0].type, TypeInfo::StringArray());
        EXPECT_EQ(*list.GetInt32("_size"), k.size);
        EXPECT_EQ(*list.GetInt32("_version"), 7);
        const ArrayObject& array = **list.GetArray("_items");
        EXPECT_EQ(array.items.size(), k.arrayLength) << k.size;
        EXPECT_EQ(array.lengths[0], static_cast<std::int32_t>(k.arrayLength));
        // Reading the list back must drop the unused slots, so the count equals the size and not
        // the array length.
        auto back = ListItems(list);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), static_cast<std::size_t>(k.size));
    }

    Graph g;
    std::vector<Value> ints = {Value(std::int32_t{4})};
    ClassObject& list = g.NewList(TypeInfo::Of(PrimitiveType::Int32), ints);
    EXPECT_EQ(list.name,
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
              "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(list.members[0].type, TypeInfo::PrimitiveArray(PrimitiveType::Int32));
    // Slots past the size hold the type's default, not nulls.
    EXPECT_EQ(std::get<std::int32_t>(*(*list.GetArray("_items"))->items[3].AsPrimitive()), 0);

    // The brackets go on the class name while the library stays separate, so the array is
    // SaveData[] in the same library. In the list's own name the two are joined by a comma.
    ClassObject& saves = g.NewList(TypeInfo::Class("SaveData", "Game, Version=1.0"), {});
    EXPECT_EQ(saves.name, "System.Collections.Generic.List`1[[SaveData, Game, Version=1.0]]");
    EXPECT_EQ(saves.members[0].type, TypeInfo::Class("SaveData[]", "Game, Version=1.0"));
    EXPECT_TRUE(IsListClass(saves));
}

TEST(Graph, ListItemsRejectsWhatIsNotAList) {
    Graph g;
    ClassObject& notList = g.NewClass("Foo");
    EXPECT_EQ(ListItems(notList).error().message, "Foo: not a System.Collections.Generic.List`1");
    std::vector<Value> one = {Value(&g.NewString("a"))};
    ClassObject& list = g.NewList(TypeInfo::String(), one);
    // One item gives an array of 4 slots, so a size of 5 points past its end and must be refused,
    // not clamped.
    list.Find("_size")->value = Value(std::int32_t{5});
    EXPECT_NE(ListItems(list).error().message.find("._size: 5 outside the 4 items of _items"),
              std::string::npos);
    // The size has to be 0 before the array is removed, because the case tested here is a null
    // array together with a size of 0.
    list.Find("_size")->value = Value(std::int32_t{0});
    list.Find("_items")->value = Value();  // a null array is an empty list
    EXPECT_TRUE(ListItems(list)->empty());
}

TEST(Graph, ArrayMemberTypes) {
    Graph g;
    struct Case {
        TypeInfo item;
        std::vector<std::int32_t> lengths;
        ArrayShape shape;
        std::vector<std::int32_t> lowerBounds;
        TypeInfo expected;
    };
    // Byte has a primitive array type, but Decimal and DateTime are expected as system classes,
    // since .NET does not count them among its primitive types. Rank shows as commas, so three
    // dimensions give [,,]. A jagged array adds its own [] to an item type that already ends in
    // one, and a one-dimensional array with a lower bound of 5 is written [*].
    const Case cases[] = {
        {TypeInfo::Of(PrimitiveType::Byte),
         {1},
         ArrayShape::Single,
         {},
         TypeInfo::PrimitiveArray(PrimitiveType::Byte)},
        {TypeInfo::Of(PrimitiveType::Decimal), {1}, ArrayShape::Single, {},
         TypeInfo::SystemClass("System.Decimal[]")},
        {TypeInfo::Of(PrimitiveType::DateTime), {1}, ArrayShape::Single, {},
         TypeInfo::SystemClass("System.DateTime[]")},
        {TypeInfo::String(), {1}, ArrayShape::Single, {}, TypeInfo::StringArray()},
        {TypeInfo::Object(), {1}, ArrayShape::Single, {}, TypeInfo::ObjectArray()},
        {TypeInfo::Class("P", "L"), {1}, ArrayShape::Single, {}, TypeInfo::Class("P[]", "L")},
        {TypeInfo::SystemClass("System.Guid"),
         {1},
         ArrayShape::Single,
         {},
         TypeInfo::SystemClass("System.Guid[]")},
        {TypeInfo::String(),
         {2, 2, 2},
         ArrayShape::Rectangular,
         {},
         TypeInfo::SystemClass("System.String[,,]")},
        {TypeInfo::Class("P[]", "L"), {1}, ArrayShape::Jagged, {}, TypeInfo::Class("P[][]", "L")},
        {TypeInfo::Of(PrimitiveType::Int32),
         {1},
         ArrayShape::Single,
         {5},
         TypeInfo::SystemClass("System.Int32[*]")},
    };
    for (const Case& c : cases) {
        ArrayObject& a = g.NewArray(c.item, c.lengths, c.shape);
        // The bounds are set after construction because the NewArray call takes none, so
        // MemberType has to work from the array's current fields.
        a.lowerBounds = c.lowerBounds;
        EXPECT_EQ(a.MemberType(), c.expected) << c.expected.Describe();
    }
}

}  // namespace
}  // namespace nrbf
