// The tag parser: which tags are understood, how they nest, and that everything else stays text.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/font_asset.h"
#include "engine/text/rich_text_parser.h"

namespace engine {
namespace {

// Supplies the parser with two fonts and one style through lookup callbacks. The callbacks capture
// this and hand out pointers to members, so the parsed characters must not be used after the
// fixture is gone.
class RichTextParserTest : public ::testing::Test {
  protected:
    RichTextParserTest() {
        // Null means that the name is unknown, and the parser then leaves the tag in the text. The
        // match is exact, and a name may contain a space.
        ctx.findFont = [this](std::string_view name) -> const FontAsset* {
            if (name == "Mono") return &mono;
            if (name == "Serif Two") return &serif;
            return nullptr;
        };
        ctx.findStyle = [this](std::string_view name) -> const TextStyle* {
            return name == "Title" ? &title : nullptr;
        };
    }
    // The characters only.
    std::string Plain(std::string_view markup) {
        // Gathers the code points first and encodes them once at the end, dropping the formatting.
        std::u32string out;
        for (auto& c : ParseRichText(markup, true, ctx)) out += c.ch;
        return EncodeUtf8(out);
    }
    std::vector<ParsedChar> Parse(std::string_view markup) {
        return ParseRichText(markup, true, ctx);
    }

    FontAsset mono{"Mono", nullptr, nullptr, nullptr, nullptr};
    FontAsset serif{"Serif Two", nullptr, nullptr, nullptr, nullptr};
    // A style is a pair of markup strings, put in place of its opening and closing tag and parsed
    // in turn.
    TextStyle title{"<size=200%><b>", "</b></size>"};
    RichTextContext ctx;
};

// Whether a tag is removed depends on the tag alone: a refused opener stays as text, yet its
// closer still vanishes, as with the font "Nope". In "<<b>>" the inner tag goes and the outer
// brackets remain.
TEST_F(RichTextParserTest, UnderstoodTagsAreRemovedAndEverythingElseStaysText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"<b>bold</b> <i>it</i> <u>under</u>", "bold it under"},
        {"<font=\"Mono\">m</font><font=Mono>n</font><font='Serif Two'>s</font>", "mns"},
        {"<size=20>a</size><size=70%>b</size><size=+4>c</size><size=-2>d</size>", "abcd"},
        {"<color=#FF0000>r</color><color=#00ff0080>g</color><color=red>x</color>", "rgx"},
        {"<style=Title>T</style>", "T"},
        {"one<br>two<BR/>three", "one\ntwo\nthree"},
        {"</b>stray closers</color></size>", "stray closers"},
        {"a\r\nb", "a\nb"},
        // Unknown or malformed: shown as written.
        {"<blink>x</blink>", "<blink>x</blink>"},
        {"<font=\"Nope\">x</font>", "<font=\"Nope\">x"},
        {"<size=big>x", "<size=big>x"},
        {"<size=-5%>x", "<size=-5%>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<style=Missing>x</style>", "<style=Missing>x"},
        {"<b=1>x", "<b=1>x"},
        {"</b=1>x", "</b=1>x"},
        {"a < b and c > d", "a < b and c > d"},
        {"<b", "<b"},
        {"<<b>>", "<>"},
        {"<>", "<>"},
        {"< b>", "< b>"},
        {"<size>x", "<size>x"},
    };
    // Appends the markup to the message, since the rows have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(Plain(c.markup), c.shown) << c.markup;
}

TEST_F(RichTextParserTest, NestedTagsStackAndCloseInOrder) {
    // With a base of 10, "a" is 40, "b" half of that, "c" half again. Closing tags go back to 20
    // and 40, and "f" has the base size once the stack is empty.
    auto chars = Parse("<size=40>a<size=50%>b<size=50%>c</size>d</size>e</size>f");
    ASSERT_EQ(chars.size(), 6u);
    const float base = 10;
    float expected[] = {40, 20, 10, 20, 40, 10};
    for (size_t i = 0; i < chars.size(); ++i)
        EXPECT_FLOAT_EQ(chars[i].size.Resolve(base), expected[i]) << i;

    // Percent of a relative size follows the base size (auto-sizing changes it later).
    auto rel = Parse("<size=70%>x<size=+10>y</size></size>");
    EXPECT_FLOAT_EQ(rel[0].size.Resolve(100), 70);
    EXPECT_FLOAT_EQ(rel[0].size.Resolve(50), 35);
    // The offset is added after the percentage: 70% of 100 is 70, plus 10 makes 80.
    EXPECT_FLOAT_EQ(rel[1].size.Resolve(100), 80);

    auto col = Parse("<color=#FF0000>a<color=#0000FF80>b</color>c</color>d");
    EXPECT_EQ(col[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(col[1].color.b, 1);
    // The last two digits are alpha: hex 80 is 128 of 255. A colour without them is opaque, as the
    // first one shows.
    EXPECT_NEAR(col[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(col[2].color, (Color{1, 0, 0, 1}));
    // After the last closing tag the character has no colour of its own, which is kept apart from
    // having some default colour. The null font below means the same for fonts.
    EXPECT_FALSE(col[3].hasColor);

    auto fonts = Parse("<font=Mono>a<font=\"Serif Two\">b</font>c</font>d");
    EXPECT_EQ(fonts[0].font, &mono);
    EXPECT_EQ(fonts[1].font, &serif);
    EXPECT_EQ(fonts[2].font, &mono);
    EXPECT_EQ(fonts[3].font, nullptr);

    // <b> counts: two opens need two closes.
    auto bold = Parse("<b><b>a</b>b</b>c");
    EXPECT_TRUE(bold[0].bold);
    EXPECT_TRUE(bold[1].bold);
    EXPECT_FALSE(bold[2].bold);
}

TEST_F(RichTextParserTest, StylesExpandInPlaceAndCharactersKeepTheirSourceIndex) {
    // The style stands for size=200% and b, so "H" is bold and 20 at a base of 10, and both
    // effects end at the closing tag.
    auto chars = Parse("<style=Title>Hi</style> you");
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_TRUE(chars[0].bold);
    EXPECT_FLOAT_EQ(chars[0].size.Resolve(10), 20);
    EXPECT_FALSE(chars[2].bold);
    EXPECT_FLOAT_EQ(chars[2].size.Resolve(10), 10);
    // Source indices count code points of the markup, tags included.
    EXPECT_EQ(chars[0].sourceIndex, 13);
    // The opening tag takes up 13 code points, 0 to 12, so "H" is 13 and "i" 14. The closer fills
    // 15 to 22, which puts the space at 23. Text from the style's own markup does not shift the
    // count.
    EXPECT_EQ(chars[1].sourceIndex, 14);
    EXPECT_EQ(chars[2].sourceIndex, 23);
    EXPECT_EQ(chars[3].sourceIndex, 24);

    auto utf = Parse("é<b>ß</b>");
    EXPECT_EQ(utf[0].sourceIndex, 0);
    // The accented letter counts as one and the tag as three, giving 4; counting bytes would give
    // 5.
    EXPECT_EQ(utf[1].sourceIndex, 4);
    EXPECT_EQ(utf[1].ch, U'ß');
}

TEST_F(RichTextParserTest, WithoutRichTextEveryCharacterIsLiteral) {
    auto chars = ParseRichText("<b>x</b>", false, ctx);
    // Three for the opening tag, one for the letter, four for the closing tag; index 3 is the "x".
    EXPECT_EQ(chars.size(), 8u);
    EXPECT_FALSE(chars[3].bold);
}

TEST_F(RichTextParserTest, ColourValues) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    // In the short form each digit is doubled, so the 8 in #F008 becomes hex 88, or 136. In
    // #336699 the pairs are 51, 102 and 153 of 255, which gives 0.2, 0.4 and 0.6. Names ignore
    // case.
    const Case cases[] = {
        {"#FFF", true, {1, 1, 1, 1}},
        {"#F008", true, {1, 0, 0, 136 / 255.0f}},
        {"#336699", true, {0.2f, 0.4f, 0.6f, 1}},
        {"#33669900", true, {0.2f, 0.4f, 0.6f, 0}},
        {"Black", true, {0, 0, 0, 1}},
        {"#", false, {}},
        {"336699", false, {}},
        {"#3366999", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(ParseTextColor(c.value, out), c.ok) << c.value;
        // For a refused value only the return is checked, so callers should not count on what is
        // left in the output.
        if (!c.ok) continue;
        EXPECT_NEAR(out.r, c.color.r, 1e-6) << c.value;
        EXPECT_NEAR(out.g, c.color.g, 1e-6) << c.value;
        EXPECT_NEAR(out.b, c.color.b, 1e-6) << c.value;
        EXPECT_NEAR(out.a, c.color.a, 1e-6) << c.value;
    }
}

// Decoding does not fail; bad input turns into U+FFFD and reading goes on.
TEST_F(RichTextParserTest, Utf8DecodingReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), U"aéz");
    // C3 opens a two-byte sequence, but "z" cannot continue it. Only the C3 is replaced and the
    // "z" survives.
    EXPECT_EQ(DecodeUtf8("a\xC3z"), U"a\uFFFDz");
    // The bytes would decode to U+D800, which UTF-8 does not allow, so each of the three is
    // replaced separately.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    // Covers the four encoded lengths, from one byte for "a" to four for the emoji.
    EXPECT_EQ(EncodeUtf8(U"aé€😀"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace engine
