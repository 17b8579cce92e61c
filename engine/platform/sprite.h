// Sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and 9-slice borders,
// shared by UI images and world sprite renderers. Sprites load from PNG through the resource
// store (the whole image, pivot at the centre, 100 pixels per unit) or are cut from a texture
// (sprite sheets, atlases).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/texture.h"

namespace engine {

// 9-slice borders in texture pixels, measured inwards from each edge of the sprite's rect.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // `rect` is in texture pixels from the texture's top-left corner (x right, y down), as
    // Texture::GetPixel counts them; it is clamped to the texture. `pivot` is a fraction of the
    // rect from its bottom-left corner (0.5, 0.5 = centre). A null texture gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          SpriteBorder border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    // Reads a PNG from disk as a whole-image sprite; null with `error` naming the file.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path, std::string& error);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : kDefaultPixelsPerUnit; }
    const SpriteBorder& border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Size of the rect in pixels, and in world units (pixels / pixelsPerUnit).
    Vector2 pixelSize() const { return {rect_.width, rect_.height}; }
    Vector2 worldSize() const { return pixelSize() * (1.0f / pixelsPerUnit_); }

    // Texture coordinates (0..1, v down as the renderer takes them) of a point given as a
    // fraction of the rect from its bottom-left corner.
    Vector2 UV(float fx, float fy) const;
    // The texture's alpha (0..1) at a fraction of the rect from its bottom-left corner; used by
    // alpha hit tests.
    float AlphaAt(float fx, float fy) const;

  private:
    Sprite() = default;

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    SpriteBorder border_;
    std::string name_;
};

// Registers the Sprite resource loader (".png": the whole image, sharing the cached Texture).
// Optional settings sit beside the image in NAME.sprite.json:
//   {"border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": 100}
// A bad settings file is logged (naming the file and field) and the image loads without it.
// Safe to call more than once.
void RegisterSpriteLoader();

}  // namespace engine
