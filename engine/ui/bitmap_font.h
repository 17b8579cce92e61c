// BitmapFont: the built-in 5 x 7 pixel font of the plain text label, baked once into an atlas
// texture of 6 x 8 pixel cells (printable ASCII; other characters draw as '?').
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/platform/texture.h"

namespace engine {

class BitmapFont {
  public:
    static constexpr int kCellWidth = 6;   // 5 pixels of glyph, 1 of spacing
    static constexpr int kCellHeight = 8;  // 7 pixels of glyph, 1 of spacing
    static constexpr int kFirst = 32;
    static constexpr int kLast = 126;

    static const BitmapFont& Instance();

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // UVs of a character's cell: bottom-left and top-right (v down).
    void CellUV(char32_t ch, Vector2& uv0, Vector2& uv1) const;
    // Number of characters (UTF-8 code points) in text.
    static int CodePointCount(std::string_view utf8);

  private:
    BitmapFont();
    std::shared_ptr<Texture> atlas_;
};

}  // namespace engine
