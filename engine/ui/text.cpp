/*
 * Lays out a string and turns the result into vertices for the canvas. An Inputs snapshot records
 * the settings, rect and scale; EnsureLayout compares the current one with the last and repeats
 * the parse, layout and mesh build only when they differ. PopulateMesh copies the cached mesh and
 * applies tint and fade on the way, so those need no new layout. Preferred sizes have caches of
 * their own, and the caret methods read the first laid-out line.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/text/text_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace engine {

void Text::DescribeFields(ComponentTypeBuilder<Text>& f) {
    RegisterTextTypes();
    f.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("enableWordWrapping", &Text::enableWordWrapping)
        .Field("overflowMode", &Text::overflowMode)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("characterSpacing", &Text::characterSpacing)
        .Field("enableAutoSizing", &Text::enableAutoSizing)
        .Field("fontSizeMin", &Text::fontSizeMin)
        .Field("fontSizeMax", &Text::fontSizeMax)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("raycastTarget", &Text::raycastTarget);
}

// An unknown font name falls back to the default font just as an empty one does. Callers still
// allow for null, as lineHeight shows.
const FontAsset* Text::fontAsset() const {
    if (!font.empty())
        if (const FontAsset* f = FontLibrary::Find(font)) return f;
    return FontLibrary::Default();
}

// Combines the canvas scale with the object's own: 2 times 1.5 gives 3. A zero or non-finite
// object scale is left out, and an unusable total becomes 1, so the layout gets a positive, finite
// number.
float Text::PixelsPerUnit() const {
    float ppu = 1;
    if (GameObject* o = gameObject()) {
        if (Canvas* c = o->GetComponentInParent<Canvas>()) ppu = c->rootCanvas()->scaleFactor();
        float s = std::fabs(o->transform().lossyScale().y);
        if (s > 0 && std::isfinite(s)) ppu *= s;
    }
    return ppu > 0 && std::isfinite(ppu) ? ppu : 1;
}

Rect Text::OwnRect() const {
    GameObject* o = gameObject();
    RectTransform* rt = o ? o->rectTransform() : nullptr;
    if (!rt) return {};
    // A rect of zero size is taken as not laid out yet, so the canvas is laid out now; text
    // queried early then gets its real size.
    if (rt->rect.width == 0 && rt->rect.height == 0)
        if (Canvas* c = o->GetComponentInParent<Canvas>()) CanvasSystem::LayoutCanvas(*c);
    return rt->rect;
}

// A new setting that affects layout has to be copied here and take part in the Inputs comparison,
// or changing it will not trigger a layout.
Text::Inputs Text::CurrentInputs(const Rect& rect) const {
    Inputs in;
    in.text = text;
    in.font = font;
    in.fontSize = fontSize;
    in.color = color;
    in.alignment = alignment;
    in.richText = richText;
    in.wrap = enableWordWrapping;
    in.autoSize = enableAutoSizing;
    in.overflow = overflowMode;
    in.lineSpacing = lineSpacing;
    in.characterSpacing = characterSpacing;
    in.sizeMin = fontSizeMin;
    in.sizeMax = fontSizeMax;
    in.outlineWidth = outlineWidth;
    in.outlineColor = outlineColor;
    in.rect = rect;
    in.pixelsPerUnit = PixelsPerUnit();
    return in;
}

TextLayoutSettings Text::Settings(const Inputs& in) const {
    TextLayoutSettings s;
    s.font = fontAsset();
    s.fontSize = in.fontSize;
    s.color = in.color;
    s.alignment = in.alignment;
    s.wordWrap = in.wrap;
    s.overflow = in.overflow;
    s.lineSpacing = in.lineSpacing;
    s.characterSpacing = in.characterSpacing;
    s.autoSize = in.autoSize;
    s.fontSizeMin = in.sizeMin;
    s.fontSizeMax = in.sizeMax;
    s.outlineWidth = std::max(0.0f, in.outlineWidth);
    s.pixelsPerUnit = in.pixelsPerUnit;
    return s;
}

std::vector<ParsedChar> Text::Parse() const {
    RichTextContext ctx;
    // Tags can name fonts and styles; the parser resolves those names through these lookups.
    ctx.findFont = [](std::string_view name) { return FontLibrary::Find(name); };
    ctx.findStyle = [](std::string_view name) { return FontLibrary::FindStyle(name); };
    return ParseRichText(text, richText, ctx);
}

void Text::Layout(const Inputs& in) const {
    // Stored before the mesh is built, because BuildDrawMesh takes the outline colour from
    // inputs_.
    inputs_ = in;
    laidOut_ = true;
    ++layoutCount_;
    result_ = LayoutText(Parse(), Settings(in), in.rect, info_);
    BuildDrawMesh();
}

void Text::EnsureLayout(const Rect& rect) const {
    Inputs in = CurrentInputs(rect);
    if (!laidOut_ || !(in == inputs_)) Layout(in);
}

// Skips the comparison that EnsureLayout makes, so it lays out even when no input has changed.
void Text::ForceMeshUpdate() {
    Layout(CurrentInputs(OwnRect()));
}

TextInfo& Text::textInfo() {
    // Reuses the rect of the last layout, so a query between draws does not cause a layout just by
    // measuring against a different rect.
    EnsureLayout(laidOut_ ? inputs_.rect : OwnRect());
    return info_;
}

// Carries changes made through textInfo() into the draw mesh without a new layout, which would
// fill info_ again.
void Text::UpdateVertexData() {
    if (!laidOut_) EnsureLayout(OwnRect());
    BuildDrawMesh();
}

void Text::BuildDrawMesh() const {
    drawVertices_.clear();
    drawIndices_.clear();
    drawSections_.clear();
    Color oc = inputs_.outlineColor;
    // The outline sections of all meshes come before the first face section, so an outline is not
    // placed after a neighbouring character's face.
    for (int pass = 0; pass < 2; ++pass) {
        bool outline = pass == 0;
        for (const TextMeshInfo& mi : info_.meshInfo) {
            const Texture* tex = outline ? mi.outlineTexture.get() : mi.texture.get();
            if (!tex || mi.vertices.empty()) continue;
            int base = int(drawVertices_.size());
            size_t n = mi.vertices.size();
            for (size_t v = 0; v < n; ++v) {
                Vertex out;
                out.x = mi.vertices[v].x;
                out.y = mi.vertices[v].y;
                Color32 c = v < mi.colors32.size() ? mi.colors32[v] : Color32{};
                if (outline) {
                    out.r = oc.r, out.g = oc.g, out.b = oc.b;
                    // The outline has its own colour but follows the character's alpha, so faded
                    // characters take their outline with them.
                    out.a = oc.a * (c.a / 255.0f);
                } else {
                    out.r = c.r / 255.0f, out.g = c.g / 255.0f, out.b = c.b / 255.0f;
                    out.a = c.a / 255.0f;
                }
                if (v < mi.uvs.size()) {
                    out.u = mi.uvs[v].x;
                    out.v = mi.uvs[v].y;
                }
                drawVertices_.push_back(out);
            }
            UIMeshSection sec;
            sec.texture = tex;
            sec.firstIndex = int(drawIndices_.size());
            // Triangle indices count from the start of their own mesh: with 40 vertices already
            // collected, index 3 becomes 43. Those outside the mesh are dropped.
            for (int t : mi.triangles)
                if (t >= 0 && size_t(t) < n) drawIndices_.push_back(base + t);
            sec.indexCount = int(drawIndices_.size()) - sec.firstIndex;
            // Whole triangles only.
            sec.indexCount -= sec.indexCount % 3;
            // Removes the cut-off indices from the buffer too: 8 indices leave 6, and the next
            // section starts right behind them.
            drawIndices_.resize(size_t(sec.firstIndex + sec.indexCount));
            if (sec.indexCount > 0) drawSections_.push_back(sec);
        }
    }
}

void Text::PopulateMesh(UIMesh& mesh, const Rect& rect, const Color& dc) const {
    EnsureLayout(rect);
    if (drawSections_.empty()) return;
    // The canvas hands colour x tint x fade; vertices carry the colour already.
    const Color& t = tint();
    // The vertices already hold the text's alpha, so it is divided out of dc: with color.a 0.5 and
    // dc.a 0.25, the remaining factor is 0.5. A fully transparent colour gives 0 instead of a
    // division by zero.
    float alpha = color.a > 0 ? dc.a / color.a : 0;
    size_t base = mesh.vertices.size();
    int indexBase = int(mesh.indices.size());
    // Taken by value, so the tint is applied to a copy and does not build up in the cached
    // vertices from draw to draw.
    for (Vertex v : drawVertices_) {
        v.r *= t.r, v.g *= t.g, v.b *= t.b, v.a *= alpha;
        mesh.vertices.push_back(v);
    }
    for (int i : drawIndices_) mesh.indices.push_back(int(base) + i);
    for (UIMeshSection s : drawSections_) {
        // The mesh may already hold other geometry, so section starts are shifted by the indices
        // present before this text.
        s.firstIndex += indexBase;
        mesh.sections.push_back(s);
    }
}

const Texture* Text::mainTexture() const {
    return info_.meshInfo.empty() ? nullptr : info_.meshInfo[0].texture.get();
}

float Text::preferredWidth() const {
    Inputs in = CurrentInputs({});
    if (!widthCached_ || !(in == widthInputs_)) {
        widthCached_ = true;
        widthInputs_ = in;
        TextLayoutSettings s = Settings(in);
        // Without wrapping or auto sizing this is the natural width at fontSize. Measuring into a
        // scratch TextInfo leaves the displayed layout untouched.
        s.wordWrap = false;
        s.autoSize = false;
        s.measureOnly = true;
        TextInfo scratch;
        preferredWidth_ = LayoutText(Parse(), s, {}, scratch).width;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    GameObject* o = gameObject();
    RectTransform* rt = o ? o->rectTransform() : nullptr;
    Rect r = rt ? rt->rect : Rect{};
    // Only the rect's width enters the key, since wrapping depends on it. The rect's height is
    // left out, so changing it alone does not cause a new measurement.
    Inputs in = CurrentInputs({0, 0, r.width, 0});
    if (!heightCached_ || !(in == heightInputs_)) {
        heightCached_ = true;
        heightInputs_ = in;
        TextLayoutSettings s = Settings(in);
        s.autoSize = false;
        s.measureOnly = true;
        TextInfo scratch;
        preferredHeight_ = LayoutText(Parse(), s, {0, 0, r.width, 0}, scratch).height;
    }
    return preferredHeight_;
}

float Text::lineHeight() const {
    const FontAsset* f = fontAsset();
    if (!f) return fontSize;
    const FontMetrics& m = f->metrics();
    // The descender is subtracted, so a negative one adds to the height: size 20 with ascender
    // 1900, descender -500 and 2000 units per em gives 20 * 2400 / 2000 = 24.
    return fontSize * float(m.ascender - m.descender) / float(m.unitsPerEm);
}

const TextLineInfo* Text::FirstLine(const Rect& rect) const {
    EnsureLayout(rect);
    return info_.lineInfo.empty() ? nullptr : &info_.lineInfo[0];
}

Vector2 Text::CaretPosition(int index, const Rect& rect) const {
    const TextLineInfo* line = FirstLine(rect);
    if (!line) return {rect.x, rect.y};
    float x = line->x;
    bool found = false;
    for (int i = line->firstCharacterIndex; i <= line->lastCharacterIndex; ++i) {
        const TextCharacterInfo& c = info_.characterInfo[size_t(i)];
        if (c.character == U'\n') break;
        // Stops at the first character at or after the index, so an index with no character of its
        // own, such as one inside a tag, lands before the next one.
        if (c.index >= index) {
            x = c.origin;
            found = true;
            break;
        }
        // Keeps the end of the last character passed, where the caret stays if the index lies
        // beyond the line. For two characters starting at 0 and 10 and ending at 20, index 1 gives
        // 10 and index 2 gives 20.
        x = c.xAdvance;
    }
    (void)found;
    return {x, line->descender};
}

int Text::IndexAtX(float localX, const Rect& rect) const {
    const TextLineInfo* line = FirstLine(rect);
    if (!line) return 0;
    int best = 0;
    float bestDist = std::fabs(localX - line->x);
    int end = 0;
    for (int i = line->firstCharacterIndex; i <= line->lastCharacterIndex; ++i) {
        const TextCharacterInfo& c = info_.characterInfo[size_t(i)];
        if (c.character == U'\n') break;
        // Each character offers two caret places: its left edge for its own index and its right
        // edge for the next. With edges at 0, 10 and 20, x = 14 is 4 from the middle one and
        // yields index 1. On a tie the earlier candidate stays.
        float d = std::fabs(localX - c.origin);
        if (d < bestDist) bestDist = d, best = c.index;
        d = std::fabs(localX - c.xAdvance);
        end = c.index + 1;
        if (d < bestDist) bestDist = d, best = end;
    }
    return best;
}

}  // namespace engine
