// Rich-text markup: turns a label's text with inline tags into the characters to lay out, each
// with the font, size, colour and style in force at it. Tags (names ignore case):
//   <font="Name"> </font>      a font of the fonts table (quotes optional)
//   <size=N> <size=N%> <size=+N> <size=-N> </size>
//                              absolute size, percent of the enclosing size, or an offset
//   <style=Name> </style>      a named style: its opening / closing markup is read in place
//   <color=#RRGGBB> <color=#RRGGBBAA> (also #RGB, #RGBA and a few names) </color>
//   <b> </b>  <i> </i>  <u> </u>  <br>
// Anything else that looks like a tag (unknown names, bad values, unknown fonts or styles, no
// closing '>') is kept as text. Closing tags pop what their opening pushed; a closing tag with
// nothing open does nothing. Carriage returns are dropped; <br> is a '\n' character.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/services/utf8.h"

namespace engine {

class FontAsset;
struct TextStyle;

// The size in force at a character: base * scale + offset, where base is the label's font size
// (so auto-sizing can change the base without parsing again).
struct TextSize {
    float scale = 1;
    float offset = 0;

    float Resolve(float base) const { return base * scale + offset; }
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

struct ParsedChar {
    char32_t ch = 0;
    // Code point index of the character in the source text (for characters written by a
    // style's markup: the index of the <style> tag).
    int sourceIndex = 0;
    const FontAsset* font = nullptr;  // null: the label's own font
    TextSize size;
    bool hasColor = false;  // false: the label's colour
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct RichTextContext {
    // Name -> font (null when unknown: the tag stays text).
    std::function<const FontAsset*(std::string_view)> findFont;
    // Name -> style (null when unknown: the tag stays text).
    std::function<const TextStyle*(std::string_view)> findStyle;
};

// Parses `text` (UTF-8). Without `richText` every character is literal.
std::vector<ParsedChar> ParseRichText(std::string_view text, bool richText,
                                      const RichTextContext& context);

// Parses a colour value: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
bool ParseTextColor(std::string_view value, Color& out);


}  // namespace engine
