// The JSON view: flat objects with references, inline strings and structs, typed primitives.
#include "nrbf/json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nrbf {
namespace {

// Compares the whole JSON text for one small graph, so key order, spacing and line breaks are part
// of the contract. The root and the array are listed as objects and mentioned elsewhere by $ref,
// while the struct is written in place, yet still uses up id 2, which makes the array id 3.
TEST(Json, GraphWithCycleStructAndEscapes) {
    Graph g;
    ClassObject& root = g.NewClass("Root", "Lib");
    ClassObject& shake = g.NewStruct("Shake", "Lib");
    // The float must print as 0.1, not as its longer double expansion. JSON has no NaN number, so
    // it becomes a string.
    shake.AddSingle("decay", 0.1f).AddDouble("nan", std::nan(""));
    ArrayObject& list = g.NewArray(TypeInfo::Object());
    // Holding the root here closes a cycle, which only references can express.
    list.Append(&root).AppendNull().Append(Value(Primitive(Char{U'\u00e9'})));
    root.AddString("text", "a\"b\\\n\x01\xff")
        .AddObject("shake", &shake, TypeInfo())
        .AddObject("list", &list, TypeInfo())
        .AddPrimitive("when", DateTime{(1ull << 62) | 5});
    g.root = Value(&root);
    EXPECT_EQ(ToJson(g),
              "{\n"
              "  \"root\": {\"$ref\": 1},\n"
              "  \"objects\": [\n"
              "    {\"$id\": 1, \"class\": \"Root\", \"library\": \"Lib\", \"members\": "
              "{\"text\": \"a\\\"b\\\\\\n\\u0001\xEF\xBF\xBD\", \"shake\": {\"$id\": 2, "
              "\"class\": \"Shake\", \"library\": \"Lib\", \"valueType\": true, \"members\": "
              "{\"decay\": 0.1, \"nan\": \"NaN\"}, \"types\": {\"decay\": \"Single\", \"nan\": "
              "\"Double\"}}, \"list\": {\"$ref\": 3}, \"when\": {\"DateTime\": 5, \"kind\": 1}}, "
              "\"types\": {\"text\": \"String\", \"shake\": \"Class Shake\", \"list\": "
              "\"Object[]\", \"when\": \"DateTime\"}},\n"
              "    {\"$id\": 3, \"array\": \"Object[]\", \"itemType\": \"Object\", \"shape\": "
              "\"Single\", \"lengths\": [3], \"items\": [{\"$ref\": 1}, null, {\"Char\": "
              "\"\xC3\xA9\"}]}\n"
              "  ]\n"
              "}");
}

}  // namespace
}  // namespace nrbf
