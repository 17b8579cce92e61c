// SpriteRenderer: draws a sprite in the world at its object's transform: the sprite's rect,
// sized in world units by its pixels per unit and placed so that its pivot sits at the object's
// origin, tinted by `color` (times the material's "_Color"). flipX / flipY mirror the drawing
// about the object's origin (a pivot at the centre flips in place). QuadRenderer: a textured
// rectangle of a set world size whose texture is the material's "_MainTex", placed and tiled by
// "_MainTex_ST" (scrolling and tiled backgrounds; offsets wrap the texture around).
#pragma once

#include <memory>

#include "engine/platform/sprite.h"
#include "engine/world/sprite_sheet.h"
#include "engine/world/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // A frame of a sheet: when `sprite` is not set at Awake, it becomes sheet frame `frame`.
    std::shared_ptr<SpriteSheet> sheet;
    int frame = 0;

    static void DescribeFields(ComponentTypeBuilder<SpriteRenderer>& f);

    // The sprite's rectangle in local units around the object's origin (flips applied), or
    // nullopt without a sprite.
    std::optional<Rect> localBounds() const;
    std::optional<Rect> bounds() const override;
    void Draw(const WorldDrawContext& context) const override;

  protected:
    void Awake() override;
};

class QuadRenderer : public WorldRenderer {
  public:
    // World units at scale 1, centred on `pivot` (fractions of the size from the bottom-left).
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();

    static void DescribeFields(ComponentTypeBuilder<QuadRenderer>& f);

    Rect localRect() const;
    std::optional<Rect> bounds() const override;
    void Draw(const WorldDrawContext& context) const override;
};

}  // namespace engine
