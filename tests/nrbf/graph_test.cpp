// Graph builders and typed lookups.
#include "nrbf/graph.h"

#include <gtest/gtest.h>

namespace nrbf {
namespace {

TEST(Graph, TypedLookupReportsMissingMemberAndWrongType) {
    Graph g;
    ClassObject& c = g.NewClass("Foo", "Lib");
    c.AddInt32("count", 3).AddString("name", "x").AddString("none", std::nullopt);
    EXPECT_EQ(*c.GetInt32("count"), 3);
    EXPECT_EQ(**c.GetString("name"), "x");
    EXPECT_FALSE(c.GetString("none")->has_value());
    auto wrong = c.GetBool("count");
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().message, "Foo.count: expected Boolean, found Int32");
    auto missing = c.GetInt32("other");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Foo: no member \"other\"");
}

}  // namespace
}  // namespace nrbf
