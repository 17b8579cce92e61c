#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/bitmap_font.h"

namespace engine {
namespace {

std::vector<std::u32string> Lines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : Text::Decode(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

}  // namespace

void Text::DescribeFields(ComponentTypeBuilder<Text>& f) {
    f.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget);
}

float Text::charWidth() const {
    return fontSize * float(BitmapFont::kCellWidth) / float(BitmapFont::kCellHeight);
}

float Text::preferredWidth() const {
    size_t longest = 0;
    for (auto& line : Lines(text)) longest = std::max(longest, line.size());
    return float(longest) * charWidth();
}

float Text::preferredHeight() const {
    return float(Lines(text).size()) * fontSize;
}

Vector2 Text::LineOrigin(int line, int lineCount, int chars, const Rect& rect) const {
    float blockH = float(lineCount) * fontSize;
    float lineW = float(chars) * charWidth();
    float x = rect.x + (rect.width - lineW) * AnchorFractionX(alignment);
    float top = rect.y + (rect.height - blockH) * AnchorFractionY(alignment) + blockH;
    // Whole font pixels keep the glyphs crisp at integral scales.
    float px = fontSize / float(BitmapFont::kCellHeight);
    if (px > 0) {
        x = std::round(x / px) * px;
        top = std::round(top / px) * px;
    }
    return {x, top - float(line + 1) * fontSize};
}

Vector2 Text::CaretPosition(int index, const Rect& rect) const {
    auto lines = Lines(text);
    int chars = int(lines[0].size());
    index = std::clamp(index, 0, chars);
    Vector2 o = LineOrigin(0, int(lines.size()), chars, rect);
    return {o.x + float(index) * charWidth(), o.y};
}

int Text::IndexAtX(float localX, const Rect& rect) const {
    auto lines = Lines(text);
    int chars = int(lines[0].size());
    Vector2 o = LineOrigin(0, int(lines.size()), chars, rect);
    float w = charWidth();
    if (w <= 0) return 0;
    return std::clamp(int(std::lround((localX - o.x) / w)), 0, chars);
}

const Texture* Text::mainTexture() const {
    return BitmapFont::Instance().atlas().get();
}

void Text::PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& c) const {
    const BitmapFont& font = BitmapFont::Instance();
    auto lines = Lines(text);
    float w = charWidth();
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        Vector2 o = LineOrigin(int(li), int(lines.size()), int(line.size()), rect);
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == U' ') continue;
            Vector2 uv0, uv1;
            font.CellUV(line[i], uv0, uv1);
            mesh.AddQuad({o.x + float(i) * w, o.y, w, fontSize}, c, uv0, uv1);
        }
    }
}

std::u32string Text::Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(U'\uFFFD');  // a stray byte
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string Text::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
