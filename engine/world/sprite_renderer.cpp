#include "engine/world/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// A tiled quad is cut into at most this many pieces along each axis.
constexpr int kMaxTiles = 64;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vertex MakeVertex(Vector2 pixel, Color c, float u, float v) {
    return {pixel.x, pixel.y, c.r, c.g, c.b, c.a, u, v};
}

// The integer cells an interval of texture coordinates crosses: pieces [t0, t1] that each lie
// within one repeat of the texture.
template <class F>
void ForEachRepeat(float from, float to, F&& piece) {
    float lo = std::min(from, to), hi = std::max(from, to);
    if (hi - lo <= 0) return;
    float start = std::floor(lo);
    int n = 0;
    for (float cell = start; cell < hi && n < kMaxTiles; cell += 1, ++n) {
        float a = std::max(lo, cell), b = std::min(hi, cell + 1);
        if (b > a) piece(a, b, cell);
    }
}

}  // namespace

void SpriteRenderer::DescribeFields(ComponentTypeBuilder<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sheet", &SpriteRenderer::sheet)
        .Field("frame", &SpriteRenderer::frame);
    DescribeRendererFields(f);
}

void SpriteRenderer::Awake() {
    if (sprite || !sheet) return;
    sprite = sheet->frame(frame);
    if (!sprite)
        Log::Warning("SpriteRenderer on \"" + gameObject()->path() + "\": sheet \"" +
                     sheet->name() + "\" has no frame " + std::to_string(frame) + " (it has " +
                     std::to_string(sheet->frameCount()) + ")");
}

std::optional<Rect> SpriteRenderer::localBounds() const {
    if (!sprite) return std::nullopt;
    Vector2 size = sprite->worldSize();
    Vector2 pivot = sprite->pivot();
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    if (flipX) x0 = -(x0 + size.x);
    if (flipY) y0 = -(y0 + size.y);
    return Rect{x0, y0, size.x, size.y};
}

std::optional<Rect> SpriteRenderer::bounds() const {
    auto local = localBounds();
    if (!local) return std::nullopt;
    Vector3 corners[4];
    WorldCorners(transform(), *local, corners);
    return BoundsOf(corners);
}

void SpriteRenderer::Draw(const WorldDrawContext& context) const {
    auto local = localBounds();
    if (!local || !sprite->texture()) return;
    Color tint = Multiply(color, materialColor());
    if (tint.a <= 0) return;
    // Corners bottom-left, bottom-right, top-right, top-left of the drawn rectangle; the texture
    // fractions mirror with the flips.
    Vector3 corners[4];
    WorldCorners(transform(), *local, corners);
    const float fx[4] = {0, 1, 1, 0}, fy[4] = {0, 0, 1, 1};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        float sx = flipX ? 1 - fx[i] : fx[i];
        float sy = flipY ? 1 - fy[i] : fy[i];
        Vector2 uv = sprite->UV(sx, sy);
        v[i] = MakeVertex(context.ToPixels(corners[i]), tint, uv.x, uv.y);
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    AppendQuad(vertices, indices, v);
    context.Draw(sprite->texture().get(), vertices, indices, blendMode());
}

void QuadRenderer::DescribeFields(ComponentTypeBuilder<QuadRenderer>& f) {
    f.Field("size", &QuadRenderer::size)
        .Field("pivot", &QuadRenderer::pivot)
        .Field("color", &QuadRenderer::color);
    DescribeRendererFields(f);
}

Rect QuadRenderer::localRect() const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::optional<Rect> QuadRenderer::bounds() const {
    Vector3 corners[4];
    WorldCorners(transform(), localRect(), corners);
    return BoundsOf(corners);
}

void QuadRenderer::Draw(const WorldDrawContext& context) const {
    Color tint = Multiply(color, materialColor());
    if (tint.a <= 0) return;
    Rect r = localRect();
    std::shared_ptr<Texture> texture = material_ ? material_->mainTexture() : nullptr;
    Vector2 scale = material_ ? material_->mainTextureScale() : Vector2{1, 1};
    Vector2 offset = material_ ? material_->mainTextureOffset() : Vector2{};
    // Texture coordinates run u = offset.x .. offset.x + scale.x across and v (upwards) likewise;
    // each repeat of the texture is drawn as its own piece so wrapping needs no sampler support.
    float u0 = offset.x, u1 = offset.x + scale.x;
    float v0 = offset.y, v1 = offset.y + scale.y;
    if (!texture) {
        u0 = v0 = 0;
        u1 = v1 = 1;
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    ForEachRepeat(u0, u1, [&](float ua, float ub, float ucell) {
        ForEachRepeat(v0, v1, [&](float va, float vb, float vcell) {
            // Local positions of this piece's texture-coordinate bounds.
            auto xAt = [&](float u) { return r.x + (u - u0) / (u1 - u0) * r.width; };
            auto yAt = [&](float v) { return r.y + (v - v0) / (v1 - v0) * r.height; };
            const float us[4] = {ua, ub, ub, ua}, vs[4] = {va, va, vb, vb};
            Vertex q[4];
            for (int i = 0; i < 4; ++i) {
                Vector3 world = transform().TransformPoint({xAt(us[i]), yAt(vs[i]), 0});
                // Within a repeat: u left to right, v from the bottom row up (rows go down).
                q[i] =
                    MakeVertex(context.ToPixels(world), tint, us[i] - ucell, 1 - (vs[i] - vcell));
            }
            AppendQuad(vertices, indices, q);
        });
    });
    if (!vertices.empty()) context.Draw(texture.get(), vertices, indices, blendMode());
}

}  // namespace engine
