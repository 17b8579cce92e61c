// GlyphAtlas: glyph images of one face at one pixel size (and one synthesised style and outline
// thickness), rasterised by FreeType on first use and packed into atlas pages. Each page is a
// fill texture (white, coverage in alpha) and, for outlined atlases, an outline texture with the
// same layout, so one quad per glyph draws either. Atlases are shared by every text and kept
// for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/texture.h"
#include "engine/text/font_asset.h"

namespace engine {

struct AtlasKey {
    FontFace* face = nullptr;
    int pixelSize = 0;
    bool fakeBold = false;
    bool fakeItalic = false;
    int outlinePixels = 0;

    bool operator==(const AtlasKey&) const = default;
};

// One packed glyph. Offsets and sizes are in the atlas's pixels; the cell includes `padding`
// transparent pixels on every side (room for the outline).
struct AtlasGlyph {
    bool empty = true;  // nothing to draw (space, or a glyph without outline)
    int page = 0;
    int x = 0, y = 0;           // top-left of the cell in the page
    int width = 0, height = 0;  // cell size
    int left = 0;               // pen to the cell's left edge
    int top = 0;                // baseline to the cell's top edge (up)
};

struct AtlasPage {
    std::shared_ptr<Texture> fill;
    std::shared_ptr<Texture> outline;  // null when the atlas has no outline
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

class GlyphAtlas {
  public:
    // The shared atlas of a key (created on first use).
    static GlyphAtlas& For(const AtlasKey& key);

    const AtlasKey& key() const { return key_; }
    // Quarter pixels a glyph can be shifted right by before rasterising: glyphs keep their
    // fractional pen positions while their quads sit on whole pixels.
    static constexpr int kSubpixelSteps = 4;
    // The glyph, shifted right by subpixel / kSubpixelSteps pixels, rasterised and packed on
    // first use.
    const AtlasGlyph& Glyph(std::uint32_t glyphIndex, int subpixel = 0);
    // A small block of full coverage in page 0 (underlines are drawn with it): texture
    // coordinates of its centre.
    void SolidUV(float& u, float& v);
    const std::vector<AtlasPage>& pages() const { return pages_; }
    int padding() const { return key_.outlinePixels + 1; }
    // Rasterised glyphs (for tests and benchmarks).
    int glyphCount() const { return int(glyphs_.size()); }

    explicit GlyphAtlas(const AtlasKey& key);

  private:
    bool Place(int w, int h, int& page, int& x, int& y);
    void AddPage();

    AtlasKey key_;
    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;  // glyph x steps + shift
    bool solidPlaced_ = false;
    int solidX_ = 0, solidY_ = 0;
};

}  // namespace engine
