// TextLayout: places parsed rich-text characters in a box. Shapes runs of one face with
// HarfBuzz (kerning on, ligatures off so every character keeps its own glyph), breaks lines at
// '\n' and, when wrapping, after white space (a word wider than the box breaks where it
// overflows), aligns lines and the block, sizes the text to fit when auto-sizing, and builds the
// character quads from glyph atlases rasterised at the size the quads are drawn on screen.
//
// Units: sizes are canvas units (the em size of a font); line and character spacing are in
// hundredths of the em of the text's font size (of the character's size for character
// spacing); the outline width is a fraction of a quarter em.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_asset.h"
#include "engine/text/rich_text_parser.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_info.h"

namespace engine {

enum class TextOverflowMode {
    Overflow,  // lines past the box are drawn anyway
    Truncate,  // lines that end below the box are hidden (the first line always shows)
};

struct TextLayoutSettings {
    const FontAsset* font = nullptr;  // the text's own font (characters without a font tag)
    float fontSize = 36;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    float lineSpacing = 0;
    float characterSpacing = 0;
    bool autoSize = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    float outlineWidth = 0;
    // Output pixels per local unit: glyphs are rasterised at size x this.
    float pixelsPerUnit = 1;
    // Skip building quads and atlases (measuring only).
    bool measureOnly = false;
};

struct TextLayoutResult {
    float fontSize = 0;  // the base size used (after auto-sizing)
    float width = 0;     // widest line
    float height = 0;    // top of the first line to the bottom of the last
    bool truncated = false;
};

// Lays `chars` out in `rect` (local space, y up) and fills `info` (cleared first).
TextLayoutResult LayoutText(const std::vector<ParsedChar>& chars,
                            const TextLayoutSettings& settings, const Rect& rect, TextInfo& info);

// Whether a character takes no ink (never visible).
bool IsWhiteSpace(char32_t c);

}  // namespace engine
