/*
 * Turns marked-up text into a flat list of characters, each carrying the font, size, colour and
 * flags in force at its place. Run walks the decoded text, ReadTag splits what follows a '<',
 * Apply changes the shared State, and Emit stamps that state on each character. A tag that is
 * malformed or not understood stays in the output as text. Style tags insert their own markup by
 * calling Run again on the same State, so what that markup opens stays in force after it.
 */
#include "engine/text/rich_text_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/font_asset.h"

namespace engine {
namespace {

// Bounds the search for '>', so a stray '<' in long text does not cause a scan to the end.
constexpr size_t kMaxTagLength = 256;
// Ends the recursion when a style's markup opens the same style again, directly or through
// another.
constexpr int kMaxStyleDepth = 8;

std::string Lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out += c < 0x80 ? char(std::tolower(int(c))) : '?';
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string has to be a number, so "12abc" fails. from_chars also accepts "inf" and
    // "nan", which the finite check turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A tag split into its parts; `value` has its quotes removed.
struct Tag {
    bool closing = false;
    std::string name;   // lower case
    std::string value;  // as written (ASCII only; other characters make the tag unknown)
    bool hasValue = false;
    size_t length = 0;  // code points from '<' to '>' inclusive
};

std::optional<Tag> ReadTag(std::u32string_view s, size_t at) {
    // s[at] == '<'
    size_t end = at + 1;
    while (end < s.size() && s[end] != U'>' && s[end] != U'<' && end - at < kMaxTagLength) ++end;
    // A second '<' ends the search as well, so in "a < b <b>" the first one stays text and the
    // real tag is still found.
    if (end >= s.size() || s[end] != U'>') return std::nullopt;
    std::u32string_view body = s.substr(at + 1, end - at - 1);
    Tag t;
    // For "<b>" at 0, end is 2 and the length is 3, the amount Run skips.
    t.length = end - at + 1;
    if (!body.empty() && body[0] == U'/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    // Without '=' the result is npos, and substr then takes the whole body as the name.
    size_t eq = body.find(U'=');
    std::u32string_view name = body.substr(0, eq);
    if (!name.empty() && name.back() == U'/') name.remove_suffix(1);  // <br/>
    if (name.empty()) return std::nullopt;
    // Only ASCII letters and hyphens make a name, so text such as "<3>" is left as written.
    for (char32_t c : name)
        if (!(c < 0x80 && (std::isalpha(int(c)) || c == U'-'))) return std::nullopt;
    t.name = Lower(name);
    if (eq != std::u32string_view::npos) {
        std::u32string_view v = body.substr(eq + 1);
        // Quotes are removed only as a matching pair, so "20" in quotes and bare 20 give the same
        // value.
        if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        for (char32_t c : v) {
            if (c >= 0x80) return std::nullopt;
            t.value += char(c);
        }
        t.hasValue = true;
    }
    return t;
}

// Values nest as stacks with the innermost last; plain flags nest as counts, so two <b> need two
// </b>. sizes starts with one entry and is not popped below it, which lets Emit and the size tag
// read back() without a check.
struct State {
    std::vector<const FontAsset*> fonts;
    std::vector<TextSize> sizes{TextSize{}};
    std::vector<Color> colors;
    std::vector<const TextStyle*> styles;
    int bold = 0, italic = 0, underline = 0;
};

class Parser {
  public:
    // Both arguments are kept by reference and must outlive the parser; nested runs append to the
    // same output.
    Parser(const RichTextContext& ctx, std::vector<ParsedChar>& out) : ctx_(ctx), out_(out) {}

    // `sourceBase` >= 0: every character takes that source index (style markup).
    void Run(std::u32string_view s, int sourceBase, int depth) {
        for (size_t i = 0; i < s.size();) {
            // Indices count code points of the decoded text, not bytes. Markup inserted by a style
            // has no place of its own in the source, so its characters take the index of the tag
            // that brought it in.
            int src = sourceBase >= 0 ? sourceBase : int(i);
            char32_t c = s[i];
            if (c == U'<') {
                // The tag is skipped only when Apply accepts it. Otherwise the '<' alone is
                // emitted, and the rest is read as ordinary text.
                if (auto tag = ReadTag(s, i); tag && Apply(*tag, src, depth)) {
                    i += tag->length;
                    continue;
                }
            }
            // Dropping carriage returns turns a CR LF pair into one line break; i still counts
            // them, so source indices stay true.
            if (c != U'\r') Emit(c, src);
            ++i;
        }
    }

    State state;

  private:
    void Emit(char32_t c, int src) {
        ParsedChar p;
        p.ch = c;
        p.sourceIndex = src;
        // A null font means no font tag is in force, just as hasColor stays false without a colour
        // tag, leaving the choice to the reader of the list.
        p.font = state.fonts.empty() ? nullptr : state.fonts.back();
        p.size = state.sizes.back();
        if (!state.colors.empty()) {
            p.hasColor = true;
            p.color = state.colors.back();
        }
        p.bold = state.bold > 0;
        p.italic = state.italic > 0;
        p.underline = state.underline > 0;
        out_.push_back(p);
    }

    static void Pop(int& counter) {
        // A closing tag with nothing open changes nothing, but Apply still accepts it, so it does
        // not show up as text.
        if (counter > 0) --counter;
    }
    template <class V>
    static void Pop(std::vector<V>& stack, size_t keep = 0) {
        if (stack.size() > keep) stack.pop_back();
    }

    // True when the tag was understood (and applied); false keeps it as text.
    bool Apply(const Tag& t, int src, int depth) {
        const std::string& n = t.name;
        if (t.closing) {
            if (t.hasValue) return false;
            if (n == "b")
                Pop(state.bold);
            else if (n == "i")
                Pop(state.italic);
            else if (n == "u")
                Pop(state.underline);
            else if (n == "font")
                Pop(state.fonts);
            else if (n == "size")
                Pop(state.sizes, 1);
            else if (n == "color")
                Pop(state.colors);
            else if (n == "style") {
                if (state.styles.empty()) return true;
                const TextStyle* style = state.styles.back();
                // Popped before its closing markup runs, so a </style> inside that markup closes
                // the enclosing style and not this one again.
                state.styles.pop_back();
                // The decoded string is a temporary that lives until Run returns, so the view
                // passed to Run stays valid throughout.
                if (style && depth < kMaxStyleDepth) Run(DecodeUtf8(style->close), src, depth + 1);
            } else
                return false;
            return true;
        }
        // br has no closing form: it emits a newline with the current state, placed at the tag's
        // own index.
        if (n == "b" || n == "i" || n == "u" || n == "br") {
            if (t.hasValue) return false;
            if (n == "b")
                ++state.bold;
            else if (n == "i")
                ++state.italic;
            else if (n == "u")
                ++state.underline;
            else
                Emit(U'\n', src);
            return true;
        }
        // The remaining tags mean nothing without a value, so a bare <size> or <color> stays text.
        if (!t.hasValue) return false;
        if (n == "font") {
            // The callback may be unset, and then no font name is known and the tag is kept as
            // text.
            const FontAsset* f = ctx_.findFont ? ctx_.findFont(t.value) : nullptr;
            if (!f) return false;
            state.fonts.push_back(f);
            return true;
        }
        if (n == "size") {
            std::string_view v = t.value;
            // Relative sizes build on the enclosing one. With a parent of scale 1 and offset 4,
            // "50%" gives {0.5, 2}, "+10" gives {1, 14} and "30px" gives {0, 30}, which no longer
            // depends on the scale.
            TextSize parent = state.sizes.back(), size;
            if (!v.empty() && v.back() == '%') {
                auto pct = ParseNumber(v.substr(0, v.size() - 1));
                if (!pct || *pct < 0) return false;
                size = {parent.scale * *pct / 100, parent.offset * *pct / 100};
            } else if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
                // The sign is cut off and applied by hand because from_chars does not accept a
                // leading '+'.
                auto d = ParseNumber(v.substr(1));
                if (!d) return false;
                size = {parent.scale, parent.offset + (v[0] == '+' ? *d : -*d)};
            } else {
                // The suffix is removed only if something precedes it; a lone "px" fails as a
                // number.
                if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
                auto abs = ParseNumber(v);
                if (!abs || *abs < 0) return false;
                size = {0, *abs};
            }
            // Absurd values stay finite (sizes are clamped again at layout).
            size.scale = std::clamp(size.scale, 0.0f, 1e6f);
            size.offset = std::clamp(size.offset, -1e6f, 1e6f);
            state.sizes.push_back(size);
            return true;
        }
        if (n == "color") {
            Color c;
            if (!ParseTextColor(t.value, c)) return false;
            state.colors.push_back(c);
            return true;
        }
        if (n == "style") {
            const TextStyle* style = ctx_.findStyle ? ctx_.findStyle(t.value) : nullptr;
            if (!style) return false;
            // Pushed even at the depth limit, where the markup is left out, so the matching
            // </style> still finds its own entry.
            state.styles.push_back(style);
            if (depth < kMaxStyleDepth) Run(DecodeUtf8(style->open), src, depth + 1);
            return true;
        }
        return false;
    }

    const RichTextContext& ctx_;
    std::vector<ParsedChar>& out_;
};

}  // namespace

bool ParseTextColor(std::string_view v, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    if (v.empty()) return false;
    if (v[0] != '#') {
        std::string lower;
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        for (char c : v) lower += char(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : kNames)
            if (lower == n.name) {
                out = n.color;
                return true;
            }
        return false;
    }
    std::string_view hex = v.substr(1);
    int digits[8];
    // Checked before the loop, so digits cannot be written past its eight entries.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha starts at 1, so the forms with three or six digits come out opaque.
    float ch[4] = {1, 1, 1, 1};
    bool shortForm = hex.size() <= 4;
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88". In the
        // long form "80" gives 8 * 16 + 0 = 128, about 0.502.
        int value = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        ch[i] = float(value) / 255.0f;
    }
    // out is written only on success; a failed parse leaves the caller's colour as it was.
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::vector<ParsedChar> ParseRichText(std::string_view text, bool richText,
                                      const RichTextContext& context) {
    std::vector<ParsedChar> out;
    std::u32string s = DecodeUtf8(text);
    // One entry per code point is only a starting size, since tags take characters away and styles
    // can add more.
    out.reserve(s.size());
    Parser p(context, out);
    // Plain mode keeps tags as visible text but drops carriage returns and numbers characters the
    // same way, so source indices mean the same in both modes.
    if (!richText) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == U'\r') continue;
            ParsedChar c;
            c.ch = s[i];
            c.sourceIndex = int(i);
            out.push_back(c);
        }
        return out;
    }
    // The negative base makes Run use its own positions as source indices; depth 0 marks the
    // caller's text as the outermost level.
    p.Run(s, -1, 0);
    return out;
}

}  // namespace engine
