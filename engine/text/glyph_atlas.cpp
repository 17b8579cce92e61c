/*
 * Rasterises glyphs on demand and packs them into texture pages, one shared atlas per key. Glyph
 * looks in its cache, has FreeType shape and render the outline, asks Place for a free cell, then
 * writes coverage into the fill page and a grown copy into the outline page at the same position.
 * SolidUV takes its block through the same packer. Cells are not moved or evicted, so stored
 * coordinates stay valid while pages are added.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Covers each field that equality compares. Multiplying by 4 frees the two low bits for the style
// flags, so the four style combinations of one face and size hash differently.
struct KeyHash {
    size_t operator()(const AtlasKey& k) const {
        size_t h = std::hash<const void*>()(k.face);
        h = h * 31 + size_t(k.pixelSize);
        h = h * 31 + size_t(k.outlinePixels);
        return h * 4 + (k.fakeBold ? 1 : 0) + (k.fakeItalic ? 2 : 0);
    }
};

// Outline coverage: the glyph's coverage grown by `radius` pixels with a soft edge.
std::vector<std::uint8_t> Dilate(const std::vector<std::uint8_t>& src, int w, int h, int radius) {
    std::vector<std::uint8_t> out(src.size(), 0);
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -radius - 1; dy <= radius + 1; ++dy)
        for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
            float d = std::sqrt(float(dx * dx + dy * dy));
            // The weight falls from 1 to 0 over one pixel around the radius. For radius 2, a tap
            // at distance 1 weighs 1, at distance 2 weighs 0.5, and from 2.5 on weighs 0 and is
            // dropped.
            float wgt = std::clamp(float(radius) + 0.5f - d, 0.0f, 1.0f);
            if (wgt > 0) taps.push_back({dx, dy, wgt});
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The strongest tap wins instead of the sum, so overlapping taps stay within 255.
            // Samples outside the cell count as no coverage.
            float best = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                float c = float(src[size_t(sy * w + sx)]) * t.weight;
                if (c > best) best = c;
            }
            out[size_t(y * w + x)] = std::uint8_t(std::lround(best));
        }
    return out;
}

}  // namespace

GlyphAtlas& GlyphAtlas::For(const AtlasKey& key) {
    // The map owns atlases through unique_ptr, so a returned reference survives later rehashing.
    static auto* atlases = new std::unordered_map<AtlasKey, std::unique_ptr<GlyphAtlas>, KeyHash>;
    auto it = atlases->find(key);
    if (it == atlases->end()) it = atlases->emplace(key, std::make_unique<GlyphAtlas>(key)).first;
    return *it->second;
}

GlyphAtlas::GlyphAtlas(const AtlasKey& key) : key_(key) {
    // Roughly a few hundred glyphs per page at any size.
    int want = (key.pixelSize + 2 * padding()) * 12;
    // Doubles up to the wanted size, with 2048 as the ceiling. For 32-pixel glyphs without outline
    // the padding is 1, so 34 * 12 = 408 gives a 512 page.
    pageSize_ = 128;
    while (pageSize_ < want && pageSize_ < 2048) pageSize_ *= 2;
}

void GlyphAtlas::AddPage() {
    AtlasPage p;
    // Empty texels are white with zero alpha, so filtering at a glyph's edge blends only alpha and
    // brings in no dark fringe.
    p.fill = std::make_shared<Texture>(pageSize_, pageSize_, Pixel{255, 255, 255, 0});
    p.fill->SetWrap(TextureWrap::Clamp);
    p.fill->SetName("glyph atlas");
    if (key_.outlinePixels > 0) {
        p.outline = std::make_shared<Texture>(pageSize_, pageSize_, Pixel{255, 255, 255, 0});
        p.outline->SetWrap(TextureWrap::Clamp);
        p.outline->SetName("glyph outline atlas");
    }
    pages_.push_back(std::move(p));
}

// Shelf packing on the last page only; earlier pages are not revisited. The extra 1 in width and
// height keeps a gap between neighbours so filtering does not mix them.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // Refused before a page is added, because a cell this large would not fit an empty one either.
    if (w + 1 > pageSize_ || h + 1 > pageSize_) return false;
    if (pages_.empty()) AddPage();
    AtlasPage* p = &pages_.back();
    // On a 128 page with shelfX at 100, a cell 30 wide needs 131, so it starts a new shelf below
    // the tallest cell of the current one.
    if (p->shelfX + w + 1 > pageSize_) {  // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    if (p->shelfY + h + 1 > pageSize_) {
        AddPage();
        // Fetched again because adding a page can move the vector's storage.
        p = &pages_.back();
    }
    page = int(pages_.size()) - 1;
    x = p->shelfX;
    y = p->shelfY;
    p->shelfX += w + 1;
    p->shelfHeight = std::max(p->shelfHeight, h + 1);
    return true;
}

void GlyphAtlas::SolidUV(float& u, float& v) {
    if (!solidPlaced_) {
        solidPlaced_ = true;
        int page = 0;
        if (Place(4, 4, page, solidX_, solidY_) && page == 0) {
            auto px = pages_[0].fill->MutablePixels();
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    px[size_t((solidY_ + y) * pageSize_ + solidX_ + x)] = {255, 255, 255, 255};
            if (pages_[0].outline) {
                auto po = pages_[0].outline->MutablePixels();
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x)
                        po[size_t((solidY_ + y) * pageSize_ + solidX_ + x)] = {255, 255, 255, 255};
            }
        }
    }
    // The block is 4 by 4, so adding 2 gives its centre, where linear filtering at page scale
    // meets only full coverage. A block at x 0 on a 128 page gives u = 2 / 128.
    u = (float(solidX_) + 2) / float(pageSize_);
    v = (float(solidY_) + 2) / float(pageSize_);
}

const AtlasGlyph& GlyphAtlas::Glyph(std::uint32_t glyphIndex, int subpixel) {
    subpixel = std::clamp(subpixel, 0, kSubpixelSteps - 1);
    // Glyph 10 at shift 3 becomes 43; the clamp above keeps one glyph's shifts from running into
    // the next glyph's ids.
    std::uint64_t id = std::uint64_t(glyphIndex) * kSubpixelSteps + std::uint64_t(subpixel);
    auto it = glyphs_.find(id);
    if (it != glyphs_.end()) return it->second;
    // The entry is stored before any work, so each early return leaves an empty glyph in the cache
    // and the attempt is not repeated.
    AtlasGlyph& g = glyphs_[id];
    FT_Face face = key_.face->ftFace();
    // Atlases of different sizes share the same FreeType face, so the size has to be set again
    // before each load.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(key_.pixelSize)) != 0) return g;
    // Light hinting keeps stems sharp without moving glyphs sideways, so the layout's
    // unhinted advances still fit.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return g;
    if (key_.fakeBold) {
        // Outline units are 1/64 pixel. Size 48 gives 2 pixels, or 128; sizes up to 24 get the
        // minimum of one pixel. Only the horizontal strength is set, so the height stays the same.
        FT_Pos strength = FT_Pos(std::max(1.0f, float(key_.pixelSize) / 24.0f) * 64);
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
    }
    if (key_.fakeItalic) {
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};  // x += 0.2 y
        FT_Outline_Transform(&slot->outline, &shear);
    }
    // Must happen before rendering, so that the shift changes the antialiasing. One step is 64 / 4
    // = 16 units, a quarter pixel.
    if (subpixel > 0)
        FT_Outline_Translate(&slot->outline, FT_Pos(subpixel * 64 / kSubpixelSteps), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    int bw = int(bm.width), bh = int(bm.rows);
    if (bw == 0 || bh == 0) return g;
    int pad = padding();
    int w = bw + 2 * pad, h = bh + 2 * pad;
    int page = 0, x = 0, y = 0;
    if (!Place(w, h, page, x, y)) return g;
    std::vector<std::uint8_t> cover(size_t(w * h), 0);
    for (int row = 0; row < bh; ++row)
        for (int col = 0; col < bw; ++col)
            cover[size_t((row + pad) * w + col + pad)] = bm.buffer[row * bm.pitch + col];
    // Taken after Place, which may have added a page and moved the others.
    AtlasPage& p = pages_[size_t(page)];
    auto fill = p.fill->MutablePixels();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            fill[size_t((y + row) * pageSize_ + x + col)] = {255, 255, 255,
                                                             cover[size_t(row * w + col)]};
    if (p.outline) {
        // The cell's padding is one more than the outline radius, so the grown shape has room
        // inside it.
        auto grown = Dilate(cover, w, h, key_.outlinePixels);
        auto out = p.outline->MutablePixels();
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out[size_t((y + row) * pageSize_ + x + col)] = {255, 255, 255,
                                                                grown[size_t(row * w + col)]};
    }
    g.empty = false;
    g.page = page;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    // Both offsets move outward by the padding: a bitmap at left 2 and top 20 with padding 1 is
    // stored as 1 and 21.
    g.left = slot->bitmap_left - pad;
    g.top = slot->bitmap_top + pad;
    return g;
}

}  // namespace engine
