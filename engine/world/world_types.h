// What the world module contributes to scenes and templates: the Rect field codec ([x, y,
// width, height]) and RegisterWorldTypes(), which registers Camera, SpriteRenderer,
// QuadRenderer, SpriteAnimator, ParticleBurst, BoxCollider2D and PolygonCollider2D and the
// Material and SpriteSheet resource loaders.
#pragma once

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

// [x, y, width, height]
template <>
struct FieldCodec<Rect> : PlainCodec<Rect> {
    static Rect Parse(const JsonValue& v, FieldParseContext& ctx);
};

// Safe to call more than once; the engine calls it at start-up.
void RegisterWorldTypes();

}  // namespace engine
