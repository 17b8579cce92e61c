// Layout against positions worked out by hand for DejaVu Sans Mono ("Mono Plain" in the fonts
// table): 2048 units per em, advance 1233, ascender 1901, descender -483, no line gap. At size
// 20.48 that is an advance of 12.33, ascender 19.01, descender -4.83, line height 23.84.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

constexpr float kSize = 20.48f;
constexpr float kAdvance = 12.33f;
constexpr float kAscender = 19.01f;
constexpr float kDescender = -4.83f;
constexpr float kLine = 23.84f;
constexpr float kTol = 1e-3f;

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mono = FontLibrary::Find("Mono Plain");
        ASSERT_TRUE(mono) << "content/Fonts is missing its fonts";
        ctx.findFont = [](std::string_view n) { return FontLibrary::Find(n); };
        ctx.findStyle = [](std::string_view n) { return FontLibrary::FindStyle(n); };
        settings.font = mono;
        settings.fontSize = kSize;
    }
    TextLayoutResult Layout(std::string_view markup, Rect rect = {0, 0, 100, 200}) {
        return LayoutText(ParseRichText(markup, true, ctx), settings, rect, info);
    }
    const TextCharacterInfo& Char(int i) const { return info.characterInfo[size_t(i)]; }

    const FontAsset* mono = nullptr;
    RichTextContext ctx;
    TextLayoutSettings settings;
    TextInfo info;
};

TEST_F(TextLayoutTest, FontMetricsAreTheOnesTheFiguresAssume) {
    const FontMetrics& m = mono->metrics();
    EXPECT_EQ(m.unitsPerEm, 2048);
    EXPECT_EQ(m.ascender, 1901);
    EXPECT_EQ(m.descender, -483);
    EXPECT_EQ(m.lineGap, 0);
}

TEST_F(TextLayoutTest, WrapsAfterSpacesAndStacksLinesFromTheTop) {
    // "aaaa bbbb" would need 9 advances (110.97) in a box 100 wide.
    auto r = Layout("aaaa bbbb cccc");
    ASSERT_EQ(info.lineCount, 3);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(info.lineInfo[0].lastCharacterIndex, 4);  // the space ends the line
    EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 5);
    EXPECT_EQ(info.lineInfo[2].firstCharacterIndex, 10);
    for (int line = 0; line < 3; ++line) {
        const TextCharacterInfo& first = Char(line * 5);
        EXPECT_NEAR(first.origin, 0, kTol) << line;
        EXPECT_NEAR(first.baseLine, 200 - kAscender - kLine * float(line), kTol) << line;
        EXPECT_EQ(first.lineNumber, line);
    }
    EXPECT_NEAR(Char(3).origin, 3 * kAdvance, kTol);
    EXPECT_NEAR(Char(3).xAdvance, 4 * kAdvance, kTol);
    EXPECT_NEAR(info.lineInfo[0].width, 4 * kAdvance, kTol);  // without the trailing space
    EXPECT_NEAR(r.height, kAscender + 2 * kLine - kDescender, kTol);
    EXPECT_NEAR(r.width, 4 * kAdvance, kTol);
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlock) {
    struct Case {
        TextAnchor anchor;
        float x0;   // first line's start: (100 - 49.32) x fraction
        float top;  // block top: (200 - 71.52) x fraction + 71.52
    };
    const float w = 4 * kAdvance, h = kAscender + 2 * kLine - kDescender;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200},        {TextAnchor::UpperCenter, (100 - w) / 2, 200},
        {TextAnchor::UpperRight, 100 - w, 200}, {TextAnchor::MiddleLeft, 0, (200 - h) / 2 + h},
        {TextAnchor::LowerRight, 100 - w, h},
    };
    for (const Case& c : cases) {
        settings.alignment = c.anchor;
        Layout("aaaa bbbb cccc", {0, 0, 100, 200});
        EXPECT_NEAR(Char(0).origin, c.x0, kTol) << int(c.anchor);
        EXPECT_NEAR(Char(0).baseLine, c.top - kAscender, kTol) << int(c.anchor);
        EXPECT_NEAR(info.lineInfo[0].ascender, c.top, kTol) << int(c.anchor);
    }
    // A shorter last line is aligned on its own.
    settings.alignment = TextAnchor::UpperRight;
    Layout("aaaa bbbb cc", {10, 0, 100, 200});
    EXPECT_NEAR(Char(10).origin, 10 + 100 - 2 * kAdvance, kTol);
}

TEST_F(TextLayoutTest, BreaksLinesAtNewlinesAndCutsWordsWiderThanTheBox) {
    auto r = Layout("ab\n\ncd");
    ASSERT_EQ(info.lineCount, 3);
    EXPECT_NEAR(Char(4).baseLine, 200 - kAscender - 2 * kLine, kTol);
    EXPECT_NEAR(Char(4).origin, 0, kTol);
    EXPECT_NEAR(r.height, kAscender + 2 * kLine - kDescender, kTol);

    Layout("abcdefghijkl");  // 12 advances = 147.96: 8 fit in 100
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 8);

    settings.wordWrap = false;
    Layout("abcdefghijkl");
    EXPECT_EQ(info.lineCount, 1);

    // A trailing newline opens an empty last line.
    settings.wordWrap = true;
    Layout("ab\n");
    EXPECT_EQ(info.lineCount, 2);
}

TEST_F(TextLayoutTest, CharacterAndLineSpacingAreHundredthsOfAnEm) {
    settings.characterSpacing = 10;  // 2.048 per character
    settings.lineSpacing = 50;       // 10.24 between lines
    Layout("ab\ncd");
    EXPECT_NEAR(Char(1).origin, kAdvance + 2.048f, kTol);
    EXPECT_NEAR(Char(3).baseLine, 200 - kAscender - kLine - 10.24f, kTol);
}

TEST_F(TextLayoutTest, MixedSizesSetTheLineHeight) {
    Layout("a<size=200%>B</size>\nc");
    // The line's top is the larger ascender; the next line steps down from its descender.
    EXPECT_NEAR(Char(0).baseLine, 200 - 2 * kAscender, kTol);
    EXPECT_NEAR(Char(1).pointSize, 2 * kSize, kTol);
    EXPECT_NEAR(Char(1).origin, kAdvance, kTol);
    EXPECT_NEAR(Char(3).baseLine, 200 - 2 * kAscender + 2 * kDescender - kAscender, kTol);
}

TEST_F(TextLayoutTest, AutoSizeFindsTheLargestSizeThatFits) {
    settings.wordWrap = false;
    settings.autoSize = true;
    settings.fontSizeMin = 5;
    settings.fontSizeMax = 100;
    // Ten characters in 100 units: size x 1233 / 2048 x 10 <= 100 -> size <= 16.61.
    auto r = Layout("0123456789", {0, 0, 100, 200});
    EXPECT_NEAR(r.fontSize, 100 * 2048.0f / 1233 / 10, 0.02f);
    EXPECT_LE(r.width, 100.001f);
    // Too little room: the minimum.
    r = Layout("0123456789", {0, 0, 10, 200});
    EXPECT_FLOAT_EQ(r.fontSize, 5);
    // Plenty: the maximum.
    r = Layout("0", {0, 0, 1000, 1000});
    EXPECT_FLOAT_EQ(r.fontSize, 100);
}

TEST_F(TextLayoutTest, TruncateHidesLinesBelowTheBox) {
    settings.overflow = TextOverflowMode::Truncate;
    auto r = Layout("aaaa bbbb cccc", {0, 0, 100, 50});  // two lines end at 19.01 + 23.84 + 4.83
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.characterCount, 14);
    EXPECT_TRUE(Char(5).isVisible);
    EXPECT_FALSE(Char(10).isVisible);
    settings.overflow = TextOverflowMode::Overflow;
    r = Layout("aaaa bbbb cccc", {0, 0, 100, 50});
    EXPECT_FALSE(r.truncated);
    EXPECT_TRUE(Char(10).isVisible);
}

TEST_F(TextLayoutTest, PerCharacterIndicesWithTagsAndSpaces) {
    settings.pixelsPerUnit = 1;
    Layout("<b>Hi</b> <color=#FF000080>y o</color>");
    ASSERT_EQ(info.characterCount, 6);  // H i ' ' y ' ' o
    const char32_t chars[] = {U'H', U'i', U' ', U'y', U' ', U'o'};
    const int sources[] = {3, 4, 9, 27, 28, 29};
    const bool visible[] = {true, true, false, true, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Char(i).character, chars[i]) << i;
        EXPECT_EQ(Char(i).index, sources[i]) << i;
        EXPECT_EQ(Char(i).isVisible, visible[i]) << i;
    }
    EXPECT_EQ(info.spaceCount, 2);
    // Synthesised bold has its own atlas, so its own sub-mesh.
    EXPECT_EQ(Char(0).materialReferenceIndex, Char(1).materialReferenceIndex);
    EXPECT_NE(Char(0).materialReferenceIndex, Char(3).materialReferenceIndex);
    EXPECT_EQ(Char(3).materialReferenceIndex, Char(5).materialReferenceIndex);
    ASSERT_EQ(info.materialCount, 2);
    EXPECT_EQ(Char(0).vertexIndex, 0);
    EXPECT_EQ(Char(1).vertexIndex, 4);
    EXPECT_EQ(Char(3).vertexIndex, 0);
    EXPECT_EQ(Char(5).vertexIndex, 4);
    EXPECT_EQ(Char(2).vertexIndex, -1);
    // Colour: the tag's, its alpha times the text's.
    EXPECT_EQ(Char(3).color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(Char(0).color, (Color32{255, 255, 255, 255}));
    // The quad's four vertices in the sub-mesh: bottom-left, top-left, top-right, bottom-right.
    const TextMeshInfo& mi = info.meshInfo[size_t(Char(5).materialReferenceIndex)];
    int v = Char(5).vertexIndex;
    EXPECT_EQ(mi.vertices[size_t(v)], Char(5).bottomLeft);
    EXPECT_EQ(mi.vertices[size_t(v + 1)], Char(5).topLeft);
    EXPECT_EQ(mi.vertices[size_t(v + 2)], Char(5).topRight);
    EXPECT_EQ(mi.vertices[size_t(v + 3)], Char(5).bottomRight);
    EXPECT_LT(Char(5).bottomLeft.x, Char(5).topRight.x);
    EXPECT_LT(Char(5).bottomLeft.y, Char(5).topRight.y);
    EXPECT_EQ(mi.colors32[size_t(v)], (Color32{255, 0, 0, 128}));
    EXPECT_EQ(mi.vertexCount, 8);
    // The quad covers the glyph: 'o' sits on the baseline, inside the advance.
    EXPECT_LT(Char(5).bottomLeft.y, Char(5).baseLine);
    EXPECT_GT(Char(5).topRight.y, Char(5).baseLine + 5);
    // "Mono Plain" has no bold face: bold is synthesised and one 24th of an em wider.
    EXPECT_NEAR(Char(5).origin, 5 * kAdvance + 2 * kSize / 24, kTol);
}

TEST_F(TextLayoutTest, QuadsMatchTheGlyphPixelsAtTheDrawScale) {
    // At 2 output pixels per unit, a quad spans whole output pixels.
    settings.pixelsPerUnit = 2;
    Layout("x");
    const TextCharacterInfo& c = Char(0);
    float w = (c.topRight.x - c.bottomLeft.x) * 2, h = (c.topRight.y - c.bottomLeft.y) * 2;
    EXPECT_NEAR(w, std::round(w), 1e-3);
    EXPECT_NEAR(h, std::round(h), 1e-3);
    // About twice the glyph at scale 1 (less the pixel of padding on each side).
    settings.pixelsPerUnit = 1;
    Layout("x");
    EXPECT_NEAR((Char(0).topRight.x - Char(0).bottomLeft.x - 2) * 2, w - 2, 2.5f);
}

TEST_F(TextLayoutTest, TheContentsNamedFontsAndStylesResolve) {
    // The names the story and the screens use.
    EXPECT_TRUE(FontLibrary::Find("ShareTechMono-Regular SDF"));
    ASSERT_TRUE(FontLibrary::FindStyle("CreditsPositionName"));
    settings.font = FontLibrary::Default();
    auto chars = ParseRichText(
        "<style=CreditsPositionName>PORTED BY</style> <font=\"ShareTechMono-Regular SDF\">"
        "iiii</font>",
        true, ctx);
    ASSERT_EQ(chars.size(), 14u);
    EXPECT_TRUE(chars[0].bold);
    EXPECT_FLOAT_EQ(chars[0].size.Resolve(10), 12);
    EXPECT_FALSE(chars[9].bold);
    LayoutText(chars, settings, {0, 0, 1000, 200}, info);
    // Monospaced: each 'i' advances a full mono cell.
    EXPECT_NEAR(Char(11).origin - Char(10).origin, kAdvance, kTol);
}

TEST_F(TextLayoutTest, AbsurdSizesStayFinite) {
    settings.pixelsPerUnit = 0.4f;
    for (float base : {std::nanf(""), -5.0f, 1e30f, 0.0f}) {
        settings.fontSize = base;
        auto r = Layout("<size=1e30%><size=1e30%>x</size></size><size=99999>y</size>z");
        EXPECT_TRUE(std::isfinite(r.width) && std::isfinite(r.height)) << base;
        for (const auto& c : info.characterInfo) {
            EXPECT_TRUE(std::isfinite(c.origin) && std::isfinite(c.baseLine)) << base;
            EXPECT_LE(c.pointSize, 4096) << base;
        }
    }
}

TEST_F(TextLayoutTest, NoFontLeavesCharactersInvisible) {
    settings.font = nullptr;
    Layout("abc");
    EXPECT_EQ(info.characterCount, 3);
    EXPECT_FALSE(Char(0).isVisible);
    EXPECT_EQ(info.materialCount, 0);
}

}  // namespace
}  // namespace engine
