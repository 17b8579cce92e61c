/*
 * Turns parsed characters into lines, per-character positions and textured quads. Shaping runs
 * once and stores results in font units; sizing then scales them for one base size, and line
 * measuring reads those sizes, so the three steps must run in that order. Auto-sizing repeats only
 * the last two for trial sizes, and the chosen size is applied again before anything is placed.
 * The character list, the shaping array and the character info share one index, which lets later
 * steps look back at earlier results. Placement fills the sub-meshes from glyph atlases, and
 * underlines are added last because they need finished character positions.
 */
#include "engine/text/text_layout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

// Slack in canvas units for comparisons with the box, so a line or block that fits exactly is not
// wrapped, rejected or cut because of float rounding.
constexpr float kEps = 0.001f;
// Largest size at which a glyph is rasterised; bigger text reuses that image on a larger quad.
constexpr int kMaxPixelSize = 256;

// Per character: what shaping found (font units), then sizes for one base size.
struct Shaped {
    FaceChoice face;
    const FontMetrics* metrics = nullptr;
    std::uint32_t glyph = 0;
    float unitAdvance = 0;  // font units
    float unitOffsetX = 0, unitOffsetY = 0;
    bool blank = true;
    // Stays false for a character without a face, and for one whose glyphs were reported under an
    // earlier character's cluster; such a character gets no quad.
    bool hasGlyph = false;
    // For one base size:
    float size = 0;
    float scale = 0;  // size / unitsPerEm
    // Width without character spacing. Fit tests and line widths use this for the last character,
    // so spacing after it does not count.
    float glyphAdvance = 0;
    float advance = 0;  // with character spacing
};

// Inclusive range of character indices. The '\n' or blank at which a line breaks belongs to the
// line it ends, so the spans cover the text without gaps; an empty line has last = first - 1.
struct LineSpan {
    int first = 0;
    int last = -1;
    bool forcedBreak = false;  // a word was cut because it was wider than the box
};

struct Measure {
    std::vector<LineSpan> lines;
    std::vector<float> asc, desc, gap, baseline;  // per line, y relative to the block's top
    float width = 0;
    float height = 0;
    bool forcedBreak = false;
};

// Finds the face, glyph and advance of the characters, independent of size. Text is cut into runs
// of one face, and glyphs are matched back to characters through HarfBuzz clusters.
void Shape(const std::vector<ParsedChar>& chars, const TextLayoutSettings& s,
           std::vector<Shaped>& out) {
    out.assign(chars.size(), Shaped{});
    static const hb_feature_t kFeatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, 0, unsigned(-1)},
        {HB_TAG('c', 'l', 'i', 'g'), 0, 0, unsigned(-1)},
        {HB_TAG('d', 'l', 'i', 'g'), 0, 0, unsigned(-1)},
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const FontAsset* font = chars[i].font ? chars[i].font : s.font;
        int style = (chars[i].bold ? kStyleBold : 0) | (chars[i].italic ? kStyleItalic : 0);
        out[i].face = font ? font->Face(style) : FaceChoice{};
        out[i].metrics = out[i].face.face ? &out[i].face.face->metrics() : nullptr;
        out[i].blank = IsWhiteSpace(chars[i].ch);
    }
    hb_buffer_t* buf = hb_buffer_create();
    std::vector<std::uint32_t> cps;
    size_t i = 0;
    while (i < chars.size()) {
        FontFace* face = out[i].face.face;
        size_t end = i + 1;
        // A '\n' is always a run of its own, so kerning cannot reach across a line break: "ab\ncd"
        // in one face gives the runs "ab", "\n" and "cd".
        while (end < chars.size() && out[end].face.face == face && chars[end].ch != U'\n' &&
               chars[end - 1].ch != U'\n')
            ++end;
        // Without a face there is nothing to shape: these characters keep zero advance and no
        // glyph.
        if (!face) {
            i = end;
            continue;
        }
        cps.clear();
        for (size_t k = i; k < end; ++k) {
            char32_t c = chars[k].ch;
            // Control characters are shaped as a space so the font's missing-glyph box is not
            // used. Exactly one code point is pushed per character, which keeps buffer positions
            // equal to offsets within the run.
            cps.push_back(c == U'\n' || c == U'\t' ? U' ' : std::uint32_t(c));
        }
        hb_buffer_clear_contents(buf);
        hb_buffer_add_utf32(buf, cps.data(), int(cps.size()), 0, int(cps.size()));
        hb_buffer_guess_segment_properties(buf);
        // Must follow the guess above, which would otherwise pick the direction from the script.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);  // characters keep logical order
        hb_shape(face->hbFont(), buf, kFeatures, 3);
        unsigned count = 0;
        hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        for (unsigned g = 0; g < count; ++g) {
            // The cluster is the position in cps, so adding the run's start gives the character
            // index.
            size_t k = i + infos[g].cluster;
            if (k >= end) continue;
            Shaped& sh = out[k];
            // When several glyphs share a cluster, the first supplies the glyph and offsets, while
            // the advances of all of them are summed below.
            if (!sh.hasGlyph) {
                sh.hasGlyph = true;
                sh.glyph = infos[g].codepoint;
                sh.unitOffsetX = float(pos[g].x_offset);
                sh.unitOffsetY = float(pos[g].y_offset);
            }
            sh.unitAdvance += float(pos[g].x_advance);
        }
        for (size_t k = i; k < end; ++k) {
            if (chars[k].ch == U'\n') out[k].unitAdvance = 0;
            if (chars[k].ch == U'\t') out[k].unitAdvance *= 4;
        }
        i = end;
    }
    hb_buffer_destroy(buf);
}

// Fills the size-dependent half of the shaping array and leaves the font-unit half alone, so it
// can be called again with another base.
void Size(const std::vector<ParsedChar>& chars, const TextLayoutSettings& s, float base,
          std::vector<Shaped>& sh) {
    for (size_t i = 0; i < chars.size(); ++i) {
        Shaped& c = sh[i];
        float size = chars[i].size.Resolve(base);
        c.size = std::isfinite(size) ? std::clamp(size, 0.0f, 4096.0f) : 0.0f;
        c.scale = c.metrics ? c.size / float(c.metrics->unitsPerEm) : 0;
        c.glyphAdvance = c.unitAdvance * c.scale;
        // Synthetic bold widens inked glyphs by 1/24 em, for example 2 units at size 48.
        if (c.face.fakeBold && !c.blank) c.glyphAdvance += c.size / 24;
        c.advance = c.glyphAdvance;
        // Spacing is in hundredths of the character's own size: 10 at size 20 adds 2 units.
        if (chars[i].ch != U'\n') c.advance += s.characterSpacing * c.size / 100;
    }
}

// Breaks lines greedily, then stacks them downwards from y = 0 at the block's top. The sizes must
// already have been computed for the same base.
Measure MeasureLines(const std::vector<ParsedChar>& chars, const std::vector<Shaped>& sh,
                     const TextLayoutSettings& s, float base, float boxWidth) {
    Measure m;
    int n = int(chars.size());
    bool wrap = s.wordWrap && boxWidth > 0;
    float limit = wrap ? boxWidth + kEps : std::numeric_limits<float>::infinity();
    int start = 0;
    while (start < n) {
        float x = 0;
        int lastBlank = -1, end = -1;
        bool forced = false;
        for (int i = start; i < n; ++i) {
            if (chars[size_t(i)].ch == U'\n') {
                end = i;
                break;
            }
            const Shaped& c = sh[size_t(i)];
            // Blanks never cause a break, so trailing spaces may hang past the box. Requiring i >
            // start leaves at least one character on a line, without which a very narrow box would
            // loop forever.
            if (!c.blank && x + c.glyphAdvance > limit && i > start) {
                if (lastBlank >= start) {
                    // With characters 10 wide and a box of 50, "aaa bbb" overflows at index 5 (50
                    // + 10); the last blank is 3, so the line is 0 to 3 and the next starts at 4.
                    end = lastBlank;
                } else {
                    end = i - 1;
                    forced = true;
                }
                break;
            }
            if (c.blank) lastBlank = i;
            x += c.advance;
        }
        if (end < 0) end = n - 1;
        m.lines.push_back({start, end, forced});
        m.forcedBreak = m.forcedBreak || forced;
        start = end + 1;
    }
    // Empty text, or text ending in '\n', still gets a last empty line: "a\n" gives the spans 0..1
    // and 2..1.
    if (n == 0 || chars.back().ch == U'\n') m.lines.push_back({n, n - 1, false});

    // The base font at the base size measures empty lines.
    const FontMetrics* baseMetrics = s.font ? &s.font->metrics() : nullptr;
    for (const LineSpan& line : m.lines) {
        // The infinite ascent marks that no character on the line had metrics; it is tested after
        // the loop.
        float asc = -std::numeric_limits<float>::infinity(), desc = -asc, gap = 0, w = 0, x = 0;
        for (int i = line.first; i <= line.last; ++i) {
            const Shaped& c = sh[size_t(i)];
            if (c.metrics) {
                asc = std::max(asc, float(c.metrics->ascender) * c.scale);
                desc = std::min(desc, float(c.metrics->descender) * c.scale);
                gap = std::max(gap, float(c.metrics->lineGap) * c.scale);
            }
            if (!c.blank) w = std::max(w, x + c.glyphAdvance);
            x += c.advance;
        }
        // Falls back to the base font when the previous character has no metrics, and to zero
        // height when there is no font either.
        if (!std::isfinite(asc)) {  // an empty line: the size of the character before it
            const Shaped* prev = line.first > 0 ? &sh[size_t(line.first - 1)] : nullptr;
            const FontMetrics* fm = prev && prev->metrics ? prev->metrics : baseMetrics;
            float scale = prev && prev->metrics ? prev->scale
                          : fm                  ? base / float(fm->unitsPerEm)
                                                : 0;
            asc = fm ? float(fm->ascender) * scale : 0;
            desc = fm ? float(fm->descender) * scale : 0;
            gap = fm ? float(fm->lineGap) * scale : 0;
        }
        m.asc.push_back(asc);
        m.desc.push_back(desc);
        m.gap.push_back(gap);
        m.width = std::max(m.width, w);
    }
    float spacing = s.lineSpacing * base / 100;
    for (size_t k = 0; k < m.lines.size(); ++k) {
        // Descenders are negative below the baseline. With ascent 8, descent -2, gap 1 and no
        // spacing, the baselines are -8 and -19, and the height is 21.
        float b = k == 0 ? -m.asc[0]
                         : m.baseline[k - 1] + m.desc[k - 1] - m.gap[k - 1] - m.asc[k] - spacing;
        m.baseline.push_back(b);
    }
    m.height = m.lines.empty() ? 0 : -(m.baseline.back() + m.desc.back());
    return m;
}

// With wrapping on, width is judged by whether a word had to be cut; otherwise the widest line is
// compared with the box.
bool Fits(const Measure& m, const TextLayoutSettings& s, const Rect& rect) {
    if (m.height > rect.height + kEps) return false;
    if (s.wordWrap) return !m.forcedBreak;
    return m.width <= rect.width + kEps;
}

// Finds the sub-mesh for an atlas page, adding it on first use. Adding may move the existing
// sub-meshes, so callers keep the index and take a reference only afterwards.
int MaterialIndex(TextInfo& info, const AtlasPage& page) {
    for (size_t i = 0; i < info.meshInfo.size(); ++i)
        if (info.meshInfo[i].texture == page.fill) return int(i);
    TextMeshInfo mi;
    mi.texture = page.fill;
    mi.outlineTexture = page.outline;
    info.meshInfo.push_back(std::move(mi));
    return int(info.meshInfo.size()) - 1;
}

// Appends a quad and returns its first vertex index. The triangles are 0,1,2 and 0,2,3 offset by
// that index, so a second quad uses 4,5,6 and 4,6,7.
int AddQuad(TextMeshInfo& mi, Vector2 bl, Vector2 tr, Vector2 uvBL, Vector2 uvTR, Color32 c) {
    int base = int(mi.vertices.size());
    mi.vertices.push_back({bl.x, bl.y, 0});
    mi.vertices.push_back({bl.x, tr.y, 0});
    mi.vertices.push_back({tr.x, tr.y, 0});
    mi.vertices.push_back({tr.x, bl.y, 0});
    mi.uvs.push_back(uvBL);
    mi.uvs.push_back({uvBL.x, uvTR.y});
    mi.uvs.push_back(uvTR);
    mi.uvs.push_back({uvTR.x, uvBL.y});
    for (int k = 0; k < 4; ++k) mi.colors32.push_back(c);
    for (int k : {0, 1, 2, 0, 2, 3}) mi.triangles.push_back(base + k);
    return base;
}

}  // namespace

// Also decides where lines may wrap: a character added here becomes a break opportunity as well as
// losing its ink.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

Color32 Color32::From(const Color& c) {
    auto byte = [](float v) {
        // Non-finite values become 0 before clamping, since a NaN would pass through the clamp.
        // 0.5 gives 127.5, which rounds to 128.
        return std::uint8_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

TextLayoutResult LayoutText(const std::vector<ParsedChar>& chars, const TextLayoutSettings& s,
                            const Rect& rect, TextInfo& info) {
    info.Clear();
    TextLayoutResult result;
    std::vector<Shaped> sh;
    Shape(chars, s, sh);

    float base = std::isfinite(s.fontSize) ? std::clamp(s.fontSize, 0.0f, 4096.0f) : 0.0f;
    if (s.autoSize) {
        auto finite = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 4096.0f) : 0; };
        // Swapped limits collapse to the maximum: min 72 and max 18 give lo = hi = 18.
        float lo = std::min(finite(s.fontSizeMin), finite(s.fontSizeMax));
        float hi = std::max(lo, finite(s.fontSizeMax));
        // Each trial overwrites the sizes in the shaping array, which is why they are computed
        // again once the base is settled.
        auto fits = [&](float size) {
            Size(chars, s, size, sh);
            return Fits(MeasureLines(chars, sh, s, size, rect.width), s, rect);
        };
        if (fits(hi)) {
            base = hi;
        } else if (!fits(lo)) {
            base = lo;
        } else {
            // Bisection in which lo is known to fit and hi is known not to, so ending on lo gives
            // a tested size. From 18 to 72 it stops after 13 halvings, when the interval is about
            // 0.007.
            for (int k = 0; k < 14 && hi - lo > 0.01f; ++k) {
                float mid = (lo + hi) / 2;
                (fits(mid) ? lo : hi) = mid;
            }
            base = lo;
        }
    }
    Size(chars, s, base, sh);
    Measure m = MeasureLines(chars, sh, s, base, rect.width);
    result.fontSize = base;
    result.width = m.width;
    result.height = m.height;

    // Lines kept when truncating.
    size_t kept = m.lines.size();
    // Compares a line's bottom with the box's, both measured from the block's top. In a box 20
    // high, a second line with baseline -19 and descent -2 ends at -21 and is hidden.
    if (s.overflow == TextOverflowMode::Truncate)
        for (size_t k = 1; k < m.lines.size(); ++k)
            if (m.baseline[k] + m.desc[k] < -rect.height - kEps) {
                kept = k;
                result.truncated = true;
                break;
            }
    // Only kept lines count, so alignment places the visible block.
    float blockHeight = kept ? -(m.baseline[kept - 1] + m.desc[kept - 1]) : 0;
    // The block's top edge. For a box at y 0, 100 high, a middle-aligned block of 20 has 40 below
    // it and its top at 60.
    float top = rect.y + (rect.height - blockHeight) * AnchorFractionY(s.alignment) + blockHeight;

    info.characterCount = int(chars.size());
    info.characterInfo.resize(chars.size());
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    Color32 baseColor = Color32::From(s.color);

    for (size_t k = 0; k < m.lines.size(); ++k) {
        const LineSpan& span = m.lines[k];
        // Measured again per line because the earlier pass keeps only the widest. Trailing blanks
        // are left out, so right-aligned ink reaches the edge.
        float lineWidth = 0, pen = 0;
        for (int i = span.first; i <= span.last; ++i) {
            const Shaped& c = sh[size_t(i)];
            if (!c.blank) lineWidth = std::max(lineWidth, pen + c.glyphAdvance);
            pen += c.advance;
        }
        float x0 = rect.x + (rect.width - lineWidth) * AnchorFractionX(s.alignment);
        float baseline = top + m.baseline[k];
        // Hidden lines still go through the character loop, so their characters get info entries,
        // but they get no line entry and no quads.
        bool hidden = k >= kept;
        if (!hidden) {
            TextLineInfo li;
            li.firstCharacterIndex = span.first;
            li.lastCharacterIndex = span.last;
            li.characterCount = span.last - span.first + 1;
            li.baseline = baseline;
            li.ascender = baseline + m.asc[k];
            li.descender = baseline + m.desc[k];
            li.width = lineWidth;
            li.x = x0;
            info.lineInfo.push_back(li);
        }
        pen = x0;
        for (int i = span.first; i <= span.last; ++i) {
            const ParsedChar& pc = chars[size_t(i)];
            const Shaped& c = sh[size_t(i)];
            TextCharacterInfo& ci = info.characterInfo[size_t(i)];
            ci.character = pc.ch;
            ci.index = pc.sourceIndex;
            // Characters of hidden lines report the last kept line, which keeps the number a valid
            // index into lineInfo.
            ci.lineNumber = int(std::min(k, kept ? kept - 1 : 0));
            ci.pointSize = c.size;
            ci.origin = pen;
            ci.xAdvance = pen + c.advance;
            ci.baseLine = baseline;
            ci.ascender = baseline + (c.metrics ? float(c.metrics->ascender) * c.scale : 0);
            ci.descender = baseline + (c.metrics ? float(c.metrics->descender) * c.scale : 0);
            ci.bold = pc.bold;
            ci.italic = pc.italic;
            ci.underline = pc.underline;
            ci.color = baseColor;
            if (pc.hasColor) {
                Color32 tag = Color32::From(pc.color);
                // A tag's alpha is multiplied by the label's, so fading the label fades coloured
                // text too: 128 over 128 gives 64.
                ci.color = {tag.r, tag.g, tag.b,
                            std::uint8_t(std::lround(tag.a * (baseColor.a / 255.0f)))};
            }
            // Default corners span the advance and the font's height; they are replaced by the
            // glyph's quad if one is drawn.
            ci.bottomLeft = {pen, ci.descender, 0};
            ci.topLeft = {pen, ci.ascender, 0};
            ci.topRight = {ci.xAdvance, ci.ascender, 0};
            ci.bottomRight = {ci.xAdvance, ci.descender, 0};
            // Marks a character without a quad; check it or isVisible before indexing vertices.
            ci.vertexIndex = -1;
            if (pc.ch == U' ') ++info.spaceCount;
            pen += c.advance;
            float px = c.size * ppu;
            // Skipping happens only after the pen has moved, so undrawn characters still take
            // their space.
            if (hidden || c.blank || !c.hasGlyph || s.measureOnly || px < 0.5f) continue;
            // Size 300 at one pixel per unit is capped to 256, and a glyph pixel then covers
            // 300/256, about 1.17 units.
            int pixelSize = std::clamp(int(std::lround(px)), 1, kMaxPixelSize);
            // Whole glyph pixels map to whole output pixels unless the size was capped.
            float unit = pixelSize == int(std::lround(px)) ? 1 / ppu : c.size / float(pixelSize);
            // Outline thickness in glyph pixels: width 0.2 at size 40 is 2 units, or 4 pixels at
            // two pixels per unit. A positive width gives at least one pixel.
            int outline = 0;
            if (s.outlineWidth > 0)
                outline = std::clamp(int(std::lround(s.outlineWidth * c.size / 4 / unit)), 1, 32);
            AtlasKey key{c.face.face, pixelSize, c.face.fakeBold, c.face.fakeItalic, outline};
            GlyphAtlas& atlas = GlyphAtlas::For(key);
            float ox = ci.origin + c.unitOffsetX * c.scale, oy = baseline + c.unitOffsetY * c.scale;
            // Uncapped sizes: the quad starts on a whole pixel and the glyph image carries the
            // pen's fraction, so the canvas's pixel snapping moves every glyph alike.
            int subpixel = 0;
            if (unit * ppu > 0.999f && unit * ppu < 1.001f) {
                float pen = ox * ppu, whole = std::floor(pen);
                subpixel = int((pen - whole) * GlyphAtlas::kSubpixelSteps + 0.5f);
                // Rounding can reach a full pixel, which becomes step 0 of the next one. With 4
                // steps, a pen at 10.9 gives step 4, hence pixel 11, step 0.
                if (subpixel == GlyphAtlas::kSubpixelSteps) subpixel = 0, whole += 1;
                ox = whole / ppu;
            }
            const AtlasGlyph& g = atlas.Glyph(c.glyph, subpixel);
            if (g.empty) continue;
            const AtlasPage& page = atlas.pages()[size_t(g.page)];
            int mat = MaterialIndex(info, page);
            float pw = float(page.fill->width()), ph = float(page.fill->height());
            // The glyph's top is counted in pixels up from the baseline: top 10 and height 12 put
            // the bottom edge 2 pixels below it.
            Vector2 bl{ox + float(g.left) * unit, oy + float(g.top - g.height) * unit};
            Vector2 tr{ox + float(g.left + g.width) * unit, oy + float(g.top) * unit};
            // Atlas rows run downwards, so the quad's bottom takes the larger v.
            Vector2 uvBL{float(g.x) / pw, float(g.y + g.height) / ph};
            Vector2 uvTR{float(g.x + g.width) / pw, float(g.y) / ph};
            ci.isVisible = true;
            ci.materialReferenceIndex = mat;
            ci.vertexIndex = AddQuad(info.meshInfo[size_t(mat)], bl, tr, uvBL, uvTR, ci.color);
            ci.bottomLeft = {bl.x, bl.y, 0};
            ci.topLeft = {bl.x, tr.y, 0};
            ci.topRight = {tr.x, tr.y, 0};
            ci.bottomRight = {tr.x, bl.y, 0};
        }
    }

    // Underlines: one quad per run of underlined characters on a line, after all characters.
    for (const TextLineInfo& line : info.lineInfo) {
        // Only kept lines are in lineInfo, so hidden text gets no underline.
        int i = line.firstCharacterIndex;
        while (i <= line.lastCharacterIndex) {
            if (!chars[size_t(i)].underline || chars[size_t(i)].ch == U'\n') {
                ++i;
                continue;
            }
            // The line starts at the run's first character, even a blank, and ends at its last
            // inked one. The first visible character supplies font, thickness, baseline and
            // colour; a run without one gets no underline.
            int first = i, lastInk = -1, firstVisible = -1;
            for (; i <= line.lastCharacterIndex && chars[size_t(i)].underline &&
                   chars[size_t(i)].ch != U'\n';
                 ++i) {
                if (!sh[size_t(i)].blank) lastInk = i;
                if (firstVisible < 0 && info.characterInfo[size_t(i)].isVisible) firstVisible = i;
            }
            if (lastInk < 0 || firstVisible < 0) continue;
            const TextCharacterInfo& fv = info.characterInfo[size_t(firstVisible)];
            const Shaped& c = sh[size_t(firstVisible)];
            // Metrics cannot be null here: a visible character has a glyph, and a glyph requires a
            // face.
            const FontMetrics& fm = *c.metrics;
            float x0 = info.characterInfo[size_t(first)].origin;
            float x1 =
                info.characterInfo[size_t(lastInk)].origin + sh[size_t(lastInk)].glyphAdvance;
            float yTop = fv.baseLine + float(fm.underlinePosition) * c.scale;
            // Never thinner than one output pixel, so small text keeps its underline.
            float thick = std::max(float(fm.underlineThickness) * c.scale, 1 / ppu);
            // The solid block lives in page 0 of the character's atlas.
            int pixelSize = std::clamp(int(std::lround(c.size * ppu)), 1, kMaxPixelSize);
            // Size, unit and outline must be worked out as in the character loop, or the key would
            // select a different atlas from the one holding the character's glyph.
            float unit =
                pixelSize == int(std::lround(c.size * ppu)) ? 1 / ppu : c.size / float(pixelSize);
            int outline =
                s.outlineWidth > 0
                    ? std::clamp(int(std::lround(s.outlineWidth * c.size / 4 / unit)), 1, 32)
                    : 0;
            GlyphAtlas& atlas = GlyphAtlas::For(
                {c.face.face, pixelSize, c.face.fakeBold, c.face.fakeItalic, outline});
            float u = 0, v = 0;
            atlas.SolidUV(u, v);
            int mat = MaterialIndex(info, atlas.pages()[0]);
            // Both UV corners are the same point, so the whole quad samples the solid block. No
            // character's vertexIndex refers to these vertices.
            AddQuad(info.meshInfo[size_t(mat)], {x0, yTop - thick}, {x1, yTop}, {u, v}, {u, v},
                    fv.color);
        }
    }
    // Counted last so that underline vertices are included.
    for (auto& mi : info.meshInfo) mi.vertexCount = int(mi.vertices.size());
    info.materialCount = int(info.meshInfo.size());
    info.lineCount = int(info.lineInfo.size());
    return result;
}

}  // namespace engine
