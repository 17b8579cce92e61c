// Operators and value printing: the C# number semantics (truncating division and INT, floats
// stay floats, 32-bit ints, bool results of `!`), float printing, strings, lists, coercion.
#include <gtest/gtest.h>

#include "fixtures.h"

using ink_test::Load;
using ink_test::StoryJson;

namespace {

// Evaluates `expr` (JSON content tokens pushing one value) and returns the printed line.
std::string Eval(const std::string& expr, const std::string& listDefs = "{}") {
    // The expression runs between ev and out, which prints the one value it leaves; the newline
    // then completes the line for Continue.
    auto s = Load(StoryJson("\"ev\"," + expr + ",\"out\",\"/ev\",\"\\n\"", "", "", listDefs));
    std::string line = s->Continue();
    // Runtime errors of all kinds become the same word, so a case expecting ERROR checks that the
    // operation is refused, not why.
    if (s->hasError()) return "ERROR";
    // An empty list prints nothing and may leave an empty line, on which back() would be
    // undefined.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

TEST(InkNumbers, IntegerAndFloatOperators) {
    struct Case {
        // Tokens are in postfix order with the left operand first: 7,2,"/" is 7 / 2.
        const char* expr;
        // A whole float prints without a decimal point, so the text alone can't tell 3 from 3.0.
        // Some cases therefore divide by 2 afterwards: the float 3.0 gives 1.5, where an integer 3
        // would give 1.
        const char* printed;
    } cases[] = {
        {R"(7,2,"/")", "3"},
        {R"(-7,2,"/")", "-3"},  // truncation toward zero
        {R"(-7,3,"%")", "-1"},
        {R"(7,-3,"%")", "1"},
        {R"(-2.5,"INT")", "-2"},
        {R"(-2.5,"FLOOR")", "-3"},
        {R"(2.1,"CEILING")", "3"},
        {R"(1.5,1.5,"+",2,"/")", "1.5"},  // 3.0 stays a float
        {R"(2,3,"POW")", "8"},
        {R"(2,3,"POW",2,"/")", "4"},
        {R"(7,"FLOAT",2,"/")", "3.5"},
        {R"(2147483647,1,"+")", "-2147483648"},  // 32-bit wrap-around
        {R"(0.5,"!")", "false"},
        {R"(0.0,"!")", "true"},
        {R"(3,"!")", "false"},
        {R"(true,1,"+")", "2"},
        {R"(1,0.5,"MAX")", "1"},
        {R"(1,0.5,"MIN")", "0.5"},
        {R"(1,3.0,"/")", "0.3333333333333333"},
        {R"(0.1,0.2,"+")", "0.30000000000000004"},
        {R"(1e21,1,"*")", "1e+21"},
        {R"(1.0e-7,1,"*")", "1e-7"},
        {R"(123456789.5,1,"*")", "123456789.5"},
        {R"(1,0,"/")", "ERROR"},
        {R"(1,0,"%")", "ERROR"},
        {R"(1.0,0,"/")", "Infinity"},
        {R"(5,"_")", "-5"},
        {R"(2,2.0,"==")", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.printed) << c.expr;
}

// When one operand is a string, numbers and booleans are converted to text, so "1" equals 1 and
// adding true appends the word. The question mark asks whether the left string contains the right
// one, which holds for an empty right side. Strings have no ordering, and a divert target compares
// only with another target.
TEST(InkNumbers, StringsAndCoercion) {
    struct Case {
        const char* expr;
        const char* printed;
    } cases[] = {
        {R"("str","^ab","/str",1,"+")", "ab1"},
        {R"("str","^ab","/str",1.5,"+")", "ab1.5"},
        {R"("str","^ab","/str",true,"+")", "abtrue"},
        {R"("str","^abc","/str","str","^b","/str","?")", "true"},
        {R"("str","^abc","/str","str","^","/str","?")", "true"},
        {R"("str","^abc","/str","str","^x","/str","!?")", "true"},
        {R"("str","^1","/str",1,"==")", "true"},
        {R"("str","^a","/str","str","^b","/str","<")", "ERROR"},
        {R"({"^->":"0"},3,"==")", "ERROR"},
        {R"({"^->":"0"},{"^->":"0"},"==")", "true"},
        {R"({"^->":"0"})", "DivertTargetValue(0)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.printed) << c.expr;
}

TEST(InkNumbers, ListOperators) {
    // Values overlap between the two lists (green and big are both 2) so that the last case can
    // show how ties are printed: by value first, then by list name, with C before S.
    const std::string defs = R"({"C":{"red":1,"green":2,"blue":5},"S":{"small":1,"big":2}})";
    auto L = [](const char* items) { return std::string(R"({"list":{)") + items + "}}"; };
    // Adding 1 to this list moves red from 1 to 2, which is green, and drops blue because C has no
    // item with value 6. LIST_INVERT gives only green, since S isn't an origin of the list. The
    // range bounds are inclusive: 1 to 5 keeps both items, 2 to 4 neither.
    const std::string rb = L(R"("C.red":1,"C.blue":5)");
    struct Case {
        std::string expr;
        const char* printed;
    } cases[] = {
        {rb, "red, blue"},
        {rb + R"(,"LIST_ALL")", "red, green, blue"},
        {rb + R"(,"LIST_INVERT")", "green"},
        {rb + R"(,"LIST_COUNT")", "2"},
        {rb + R"(,"LIST_VALUE")", "5"},
        {rb + R"(,"LIST_MIN")", "red"},
        {rb + R"(,1,"+")", "green"},
        {rb + R"(,"!")", "0"},
        {rb + "," + L(R"("C.red":1)") + R"(,"?")", "true"},
        {rb + "," + L("") + R"(,"?")", "false"},
        {rb + "," + L(R"("C.green":2)") + R"(,"+")", "red, green, blue"},
        {rb + "," + L(R"("C.red":1)") + R"(,"-")", "blue"},
        {rb + "," + L(R"("C.red":1,"C.green":2)") + R"(,"L^")", "red"},
        {rb + "," + L(R"("C.blue":5)") + R"(,"<")", "false"},
        {rb + "," + L(R"("C.red":1,"C.blue":5)") + R"(,"==")", "true"},
        {rb + R"(,2,"==")", "ERROR"},
        {rb + R"(,1,5,"range")", "red, blue"},
        {rb + R"(,2,4,"range")", ""},
        {R"("str","^C","/str",2,"listInt")", "green"},
        {R"("str","^Nope","/str",2,"listInt")", "ERROR"},
        {L(R"("S.big":2,"C.green":2,"C.red":1)"), "red, green, big"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expr, defs), c.printed) << c.expr;
}

// Calls the formatter directly, without a story. Exponents appear from 1e21 upwards and below
// 1e-6, so 1e20 and 1e-6 check the last plain forms on either side, and negative zero loses its
// sign.
TEST(InkNumbers, FloatFormattingMatchesJavaScript) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{2.0, "2"},
                 {2.5, "2.5"},
                 {-0.0, "0"},
                 {1e21, "1e+21"},
                 {1e20, "100000000000000000000"},
                 {1e-6, "0.000001"},
                 {1.5e-7, "1.5e-7"},
                 {308641.25, "308641.25"},
                 {-1.25, "-1.25"},
                 {5e-324, "5e-324"}};
    for (const auto& c : cases) EXPECT_EQ(ink::FormatFloat(c.v), c.text);
}

}  // namespace
