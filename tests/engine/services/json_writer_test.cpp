/*
 * Checks JsonWriter from two sides: the exact text it produces, and what the real parser makes of
 * that text. Strings, floats and doubles are formatted by static functions that are tested alone,
 * then a whole document is built through the chained calls in both layouts. Reading back matters
 * because the output has to stay valid JSON even for broken UTF-8 and must return the same number
 * to the last bit.
 */
#include "engine/services/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/services/json.h"

using namespace engine;

namespace {

// Reads a written document back with the real parser.
std::string ReadBackString(const std::string& json) {
    JsonDocument doc = JsonDocument::Parse(json, "written");
    // Copies the text out, since the document that owns it is destroyed on return.
    return std::string(doc.root().At(0).AsString());
}

}  // namespace

TEST(JsonWriter, EscapesControlCharactersAndKeepsUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a/b", "\"a/b\""},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},                    // DEL needs no escape
        {"café ü 列車 🚂", "\"café ü 列車 🚂\""},  // non-ASCII stays UTF-8
    };
    for (const Case& c : cases) {
        std::string quoted = JsonWriter::Quote(c.in);
        EXPECT_EQ(quoted, c.out);
        // The quoted text is wrapped in an array because ReadBackString takes the first element of
        // the root.
        EXPECT_EQ(ReadBackString("[" + quoted + "]"), c.in) << c.out;
    }
}

TEST(JsonWriter, InvalidUtf8BecomesReplacementCharacterSoOutputParses) {
    const std::string bad[] = {
        "\xff",              // never valid
        "a\xc3",             // truncated sequence
        "\xc0\xaf",          // overlong '/'
        "\xed\xa0\x80",      // surrogate half
        "\xf4\x90\x80\x80",  // past U+10FFFF
    };
    for (const std::string& s : bad) {
        std::string quoted = JsonWriter::Quote(s);
        std::string back = ReadBackString("[" + quoted + "]");
        // Looks for one U+FFFD, encoded as EF BF BD, without fixing how many a longer bad sequence
        // gives.
        EXPECT_NE(back.find("\xEF\xBF\xBD"), std::string::npos) << quoted;
    }
    // For a single bad byte the result is exact: one replacement, with both neighbours kept.
    EXPECT_EQ(JsonWriter::Quote("a\xffz"), "\"a\xEF\xBF\xBDz\"");
}

TEST(JsonWriter, FloatsUseShortestRoundTripForm) {
    EXPECT_EQ(JsonWriter::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(JsonWriter::FormatFloat(1.0f), "1.0");
    EXPECT_EQ(JsonWriter::FormatFloat(-2.5f), "-2.5");
    EXPECT_EQ(JsonWriter::FormatDouble(0.1), "0.1");
    EXPECT_EQ(JsonWriter::FormatDouble(100.0), "100.0");
    // JSON has no notation for NaN or infinity, so both are written as null.
    EXPECT_EQ(JsonWriter::FormatDouble(std::nan("")), "null");
    EXPECT_EQ(JsonWriter::FormatFloat(std::numeric_limits<float>::infinity()), "null");

    // Picks values at the edges: the smallest subnormal and smallest normal float, the largest
    // one, negative zero, and 16777217, which is 2^24 + 1 and is already rounded to 16777216 as a
    // float.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            0.7f,
                            16777217.0f,
                            1e-45f,
                            1.17549435e-38f,
                            std::numeric_limits<float>::max(),
                            -0.0f,
                            123456.789f};
    for (float f : floats) {
        std::string text = JsonWriter::FormatFloat(f);
        float back = JsonDocument::Parse(text, "f").root().AsFloat();
        // Compares bits because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
    }
    // The same edges for doubles; 9007199254740993 is 2^53 + 1 and is stored as 9007199254740992.
    const double doubles[] = {0.1,   1.0 / 3.0, 5e-324, 1.7976931348623157e308, 9007199254740993.0,
                              -1e-7, 2.5e22};
    for (double d : doubles) {
        std::string text = JsonWriter::FormatDouble(d);
        double back = JsonDocument::Parse(text, "d").root().AsDouble();
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << text;
        // An integral double keeps its fraction so it does not read back as an integer.
        EXPECT_EQ(JsonDocument::Parse(text, "d").root().type(), JsonType::Float) << text;
    }
}

TEST(JsonWriter, CompactAndPrettyLayout) {
    // One generator feeds both writers, so the two outputs can differ in layout alone.
    auto build = [](JsonWriter& w) {
        w.BeginObject();
        w.Member("name", "Vent").Member("count", 3).Member("on", true);
        // Key writes just the name, and the value or container that follows belongs to it; Member
        // does both in one call. The unsigned number is 2^64 - 1, too large for a signed 64-bit
        // integer.
        w.Key("list").BeginArray().Int(-1).UInt(18446744073709551615u).Null().EndArray();
        w.Key("empty").BeginObject().EndObject();
        w.Key("none").BeginArray().EndArray();
        w.Key("nested").BeginArray().BeginObject().Member("x", 0.5f).EndObject().EndArray();
        w.EndObject();
    };
    JsonWriter compact;
    build(compact);
    EXPECT_EQ(compact.str(),
              R"({"name":"Vent","count":3,"on":true,"list":[-1,18446744073709551615,null],)"
              R"("empty":{},"none":[],"nested":[{"x":0.5}]})");

    // Arguments ask for the indented layout with two blanks per level. Empty containers still stay
    // on one line.
    JsonWriter pretty(true, 2);
    build(pretty);
    EXPECT_EQ(pretty.str(), R"({
  "name": "Vent",
  "count": 3,
  "on": true,
  "list": [
    -1,
    18446744073709551615,
    null
  ],
  "empty": {},
  "none": [],
  "nested": [
    {
      "x": 0.5
    }
  ]
})");
    // Both parse to the same values.
    for (const std::string& text : {compact.str(), pretty.str()}) {
        JsonDocument doc = JsonDocument::Parse(text, "w");
        EXPECT_EQ(doc.root()["nested"].At(0)["x"].AsFloat(), 0.5f);
        // Parsing at all shows that the reader accepts 2^64 - 1; the count shows that the null is
        // kept as an element.
        EXPECT_EQ(doc.root()["list"].size(), 3u);
    }
}
