/*
 * Checks the JSON parser and the typed access to its values. Parsing either yields a JsonDocument
 * or reports an error with source, line and column, by exception from Parse and ParseFile or
 * through a string from the Try variants. Values reached from the root carry their path, and type
 * errors report that path instead of a text position. The remaining tests cover defaults for
 * absent fields, iteration order, byte order marks and the document's ownership of its text.
 */
#include "engine/services/json.h"

#include <gtest/gtest.h>

#include "tests/engine/services/temp_dir.h"

using namespace engine;

namespace {

struct SyntaxCase {
    const char* text;
    const char* where;    // expected "line:column"
    const char* message;  // expected part of the message
};

std::string ParseError(std::string_view text, std::string source = "doc.json") {
    std::string error;
    // A text that parses by mistake fails here and names itself; the error returned is then empty,
    // so the caller's checks fail as well.
    EXPECT_FALSE(JsonDocument::TryParse(text, source, error).has_value()) << text;
    return error;
}

}  // namespace

TEST(Json, SyntaxErrorsNameSourceLineAndColumn) {
    // The position depends on the fault. A missing or wrong token is reported where another was
    // found: in the first case the quote of "b" is the ninth character. Unterminated strings, bad
    // literals and numbers out of range are reported at their first character, and bad bytes or
    // escapes inside a string at the byte or backslash itself. An empty document is reported at
    // its end, so two blanks, a newline and a blank give 2:2.
    const SyntaxCase cases[] = {
        {"{\"a\": 1 \"b\": 2}", "1:9", "expected ',' or '}' after an object member, found '\"'"},
        {"[1, 2,]", "1:7", "expected a value, found ']'"},
        {"{\"a\": 1,}", "1:9", "expected a member name in double quotes, found '}'"},
        {"{\"a\" 1}", "1:6", "expected ':' after the member name"},
        {"{\n  \"a\": [1, 2\n}", "3:1", "expected ',' or ']' after an array element, found '}'"},
        {"[\"abc", "1:2", "unterminated string"},
        {"[tru]", "1:2", "invalid literal, expected 'true'"},
        {"[nulls]", "1:2", "invalid literal, expected 'null'"},
        {"[\"a\tb\"]", "1:4", "control character byte 0x09 in a string must be escaped"},
        {"[\"a\xff\"]", "1:4", "invalid UTF-8 byte 0xFF"},
        {"[\"\\x\"]", "1:3", "invalid escape sequence '\\x'"},
        {"[\"\\ud800\"]", "1:3", "unpaired surrogate"},
        {"[01]", "1:2", "leading zeros"},
        {"[1.]", "1:4", "expected a digit after '.'"},
        {"[-]", "1:3", "expected a digit"},
        {"[1e400]", "1:2", "out of range"},
        {"[99999999999999999999]", "1:2", "does not fit in 64 bits"},
        {"", "1:1", "empty document"},
        {"  \n ", "2:2", "empty document"},
        {"{} x", "1:4", "unexpected 'x' after the end of the document"},
        {"{\"a\": }", "1:7", "expected a value, found '}'"},
        // Columns count characters: "é" is two bytes but one column.
        {"{\"é\": 1,\n \"ü\": 2 3}", "2:9", "expected ',' or '}'"},
    };
    for (const SyntaxCase& c : cases) {
        std::string error = ParseError(c.text);
        // Position and message are checked apart, so a case may list just the telling part of the
        // message.
        std::string prefix = std::string("doc.json:") + c.where + ": ";
        EXPECT_EQ(error.substr(0, prefix.size()), prefix) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Json, DeepNestingIsAnErrorNotACrash) {
    // With a limit of 1024 levels, the bracket at column 1025 is the first one too deep.
    std::string deep(5000, '[');
    std::string error = ParseError(deep);
    EXPECT_NE(error.find("doc.json:1:1025: nesting deeper than 1024"), std::string::npos) << error;
}

TEST(Json, ParseThrowsJsonErrorWithParts) {
    try {
        // On the second line the question mark is the sixth character, after the quoted name, the
        // colon and a blank.
        JsonDocument::Parse("{\n\"a\": ?}", "scenes/Main.json");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.source(), "scenes/Main.json");
        EXPECT_EQ(e.where(), "2:6");
        EXPECT_EQ(std::string(e.what()), "scenes/Main.json:2:6: expected a value, found '?'");
    }
}

TEST(Json, FileErrorsNameThePath) {
    test::TempDir dir;
    std::string error;
    auto missing = dir.path() / "none.json";
    EXPECT_FALSE(JsonDocument::TryParseFile(missing, error));
    // The text after this prefix is the reason for the failure and is left unchecked.
    EXPECT_EQ(error.rfind(missing.string() + ": cannot read file: ", 0), 0u) << error;

    auto broken = dir.Write("broken.json", "{\"a\": [1, 2}");
    // The same broken file goes through both forms, one throwing and one filling `error`.
    EXPECT_THROW(JsonDocument::ParseFile(broken), JsonError);
    EXPECT_FALSE(JsonDocument::TryParseFile(broken, error));
    EXPECT_EQ(error,
              broken.string() + ":1:12: expected ',' or ']' after an array element, found '}'");

    auto good = dir.Write("good.json", "{\"name\": \"Vent\"}");
    JsonDocument doc = JsonDocument::ParseFile(good);
    EXPECT_EQ(doc.root()["name"].AsString(), "Vent");
    EXPECT_EQ(doc.source(), good.string());
}

TEST(Json, TypeErrorsCarryTheValuePath) {
    JsonDocument doc = JsonDocument::Parse(R"({
        "objects": [{}, {}, {}, {"components": [{}, {"speed": "fast", "n": 2.5, "big": 3000000000}]}],
        "odd key": {"x": true}
    })",
                                           "level.json");
    // Each step extends the path: a member adds its name after a dot, an element adds its index in
    // brackets, and the first name has no dot before it.
    JsonValue speed = doc.root()["objects"].At(3)["components"].At(1)["speed"];
    EXPECT_EQ(speed.path(), "objects[3].components[1].speed");
    try {
        speed.AsFloat();
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "level.json: objects[3].components[1].speed: expected a number, found a string");
    }

    JsonValue component = doc.root()["objects"].At(3)["components"].At(1);
    // Turns the exception into its text, so one comparison checks both that the call throws and
    // what it says. A call that does not throw yields "no error" and fails the comparison.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const JsonError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { component.AsInt(); }),
              "level.json: objects[3].components[1]: expected an integer, found an object");
    EXPECT_EQ(message([&] { component["n"].AsInt(); }),
              "level.json: objects[3].components[1].n: expected an integer, found the number 2.5");
    // 3000000000 is above the 32-bit limit of 2147483647 but fits in 64 bits, so AsInt refuses it
    // and AsInt64 returns it.
    EXPECT_EQ(message([&] { component["big"].AsInt(); }),
              "level.json: objects[3].components[1].big: integer 3000000000 is out of range");
    EXPECT_EQ(component["big"].AsInt64(), 3000000000);
    // The lookup itself throws, before any conversion is asked for. Code that can do without a
    // field needs the getters with a default.
    EXPECT_EQ(message([&] { component["missing"]; }),
              "level.json: objects[3].components[1]: missing field 'missing'");
    EXPECT_EQ(message([&] { doc.root()["objects"].At(9); }),
              "level.json: objects: index 9 is past the end (4 elements)");
    // The root's path is empty, so messages print "(root)" in its place.
    EXPECT_EQ(message([&] { doc.root().At(0); }),
              "level.json: (root): expected an array, found an object");
    // A key with a blank is written quoted in brackets, which keeps the path unambiguous.
    EXPECT_EQ(message([&] { doc.root()["odd key"]["x"].AsString(); }),
              "level.json: [\"odd key\"].x: expected a string, found a boolean");
    // Error builds the exception and leaves the throw to the caller, so code that reads a document
    // can report its own faults with the same path.
    EXPECT_EQ(message([&] { throw component.Error("unknown field 'sped'"); }),
              "level.json: objects[3].components[1]: unknown field 'sped'");
}

TEST(Json, DefaultedGettersAndIteration) {
    JsonDocument doc = JsonDocument::Parse(
        R"({"i": 2.0, "f": 3, "s": "é", "b": false, "n": null, "list": [1, "two", null], "m": {"z": 1, "a": 2}})",
        "d.json");
    JsonValue root = doc.root();
    EXPECT_EQ(root.GetInt("i", 0), 2);  // an integral number is an integer
    // The reverse also holds: the integer 3 can be read as a float.
    EXPECT_FLOAT_EQ(root.GetFloat("f", 0), 3.0f);
    EXPECT_EQ(root.GetString("s", ""), "é");
    EXPECT_FALSE(root.GetBool("b", true));
    EXPECT_EQ(root.GetInt("n", 7), 7);  // null reads as absent
    EXPECT_EQ(root.GetString("absent", "dflt"), "dflt");
    EXPECT_THROW(root.GetInt("s", 0), JsonError);  // present with the wrong type is an error
    // The largest float is about 3.4e38, so 1e39 is an error there rather than infinity, while a
    // double holds it.
    EXPECT_THROW(JsonDocument::Parse("1e39", "x").root().AsFloat(), JsonError);  // past float
    EXPECT_EQ(JsonDocument::Parse("1e39", "x").root().AsDouble(), 1e39);

    std::vector<JsonType> types;
    for (const JsonValue& v : root["list"].Items()) types.push_back(v.type());
    EXPECT_EQ(types, (std::vector<JsonType>{JsonType::Int, JsonType::String, JsonType::Null}));
    // Elements reached through Items carry their index in the path, just as with At.
    EXPECT_EQ(root["list"].Items()[1].path(), "list[1]");

    std::vector<std::string> keys;
    for (auto& [key, value] : root["m"].Members()) keys.emplace_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a"}));  // document order
    EXPECT_EQ(root["m"].size(), 2u);
    EXPECT_EQ(root.path(), "");
}

TEST(Json, LeadingByteOrderMarkIsSkipped) {
    EXPECT_EQ(JsonDocument::Parse("\xEF\xBB\xBF{\"a\": 1}", "bom.json").root()["a"].AsInt(), 1);
    // The mark takes no column: the 1 is the sixth character counted from the brace.
    EXPECT_EQ(ParseError("\xEF\xBB\xBF{\"a\" 1}"),
              "doc.json:1:6: expected ':' after the member name, found '1'");
}

TEST(Json, DocumentOutlivesMovesAndValuesStayValid) {
    std::optional<JsonDocument> doc;
    {
        std::string text = R"({"name": "temporary text"})";
        doc.emplace(JsonDocument::Parse(text, "t.json"));
        // Overwrites the buffer before it dies, so a document that still pointed into it would
        // show the x characters.
        text.assign(text.size(), 'x');  // the document owns its data
    }
    JsonDocument moved = std::move(*doc);
    // Destroys the moved-from document first, to prove that the new one does not lean on it.
    doc.reset();
    EXPECT_EQ(moved.root()["name"].AsString(), "temporary text");
}

TEST(Json, PositionOfOffsetCountsCharacters) {
    std::string_view text = "ab\nçd\n\nx";
    EXPECT_EQ(PositionOfOffset(text, 0).line, 1u);
    EXPECT_EQ(PositionOfOffset(text, 6).line, 2u);
    EXPECT_EQ(PositionOfOffset(text, 6).column, 3u);  // after "çd": 'ç' is one column
    EXPECT_EQ(PositionOfOffset(text, 8).line, 4u);
    EXPECT_EQ(PositionOfOffset(text, 100).column, 2u);  // past the end clamps
}
