/*
 * Keeps the list of enabled world renderers and the geometry helpers they draw with. OnEnable and
 * OnDisable maintain the list, and the serial given on enabling later settles ties in
 * SortedForDrawing. For drawing, local rectangles become world corners, ToPixels maps those to
 * output pixels, AppendQuad turns four of them into two triangles, and WorldDrawContext::Draw
 * hands the batch to the output with the viewport.
 */
#include "engine/world/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/world/world_render_system.h"

namespace engine {
namespace {

// The pointers do not own their renderers. The serial only grows, so a renderer that is disabled
// and enabled again moves behind its equals in the order and is drawn over them.
struct RendererRegistry {
    std::vector<WorldRenderer*> enabled;
    int serial = 0;
};
RendererRegistry& Renderers() {
    static RendererRegistry r;
    return r;
}

}  // namespace

Vector2 WorldDrawContext::ToPixels(Vector3 world) const {
    // A view of zero size gets scale 0, which avoids a division by zero. World y points up and
    // pixel y down, hence the distance from yMax below: with a view from y 0 to 10 on a viewport
    // 100 pixels high at the top, world y 8 lands at pixel 20.
    float sx = view.width > 0 ? float(viewport.width) / view.width : 0;
    float sy = view.height > 0 ? float(viewport.height) / view.height : 0;
    // Snapped to 1/64 pixel, so edges that should meet on a pixel boundary do so exactly
    // (rounding errors like 151.99998 then never decide which pixel a rotated edge covers).
    auto snap = [](float v) { return std::round(v * 64.0f) / 64.0f; };
    return {snap(float(viewport.x) + (world.x - view.x) * sx),
            snap(float(viewport.y) + (view.yMax() - world.y) * sy)};
}

void WorldDrawContext::Draw(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices, BlendMode blend) const {
    output.DrawGeometry(texture, vertices, indices, viewport, blend);
}

void AppendQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, const Vertex (&q)[4]) {
    // Split along the diagonal from the top-left-most corner: SDL's software renderer maps
    // such axis-aligned pairs exactly, while the other split samples textures a texel off.
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (q[i].x + q[i].y < q[k].x + q[k].y) k = i;
    int base = int(vertices.size());
    vertices.insert(vertices.end(), std::begin(q), std::end(q));
    // Axis-aligned quads get whole-pixel edges, so neighbours (tiles, the pieces of a tiled
    // background) meet without gaps or double-drawn columns on every renderer.
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    // Two cases, since the first edge may be vertical or horizontal; a quad turned by 90 degrees
    // therefore counts as aligned too. Other rotations keep their unrounded positions.
    bool aligned = (same(q[0].x, q[1].x) && same(q[2].x, q[3].x) && same(q[1].y, q[2].y) &&
                    same(q[3].y, q[0].y)) ||
                   (same(q[0].y, q[1].y) && same(q[2].y, q[3].y) && same(q[1].x, q[2].x) &&
                    same(q[3].x, q[0].x));
    if (aligned) {
        for (size_t i = size_t(base); i < vertices.size(); ++i) {
            vertices[i].x = std::round(vertices[i].x);
            vertices[i].y = std::round(vertices[i].y);
        }
    }
    // Starting the fan at corner k picks the diagonal without moving vertices or changing the
    // winding: k = 3 with base 4 gives 7, 4, 5 and 7, 5, 6. The base offset lets many quads share
    // one list.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + (k + i) % 4);
}

void WorldRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Clearing the flag makes the next material() call copy the new material, so edits made
    // through it do not reach other users of the shared one.
    instanced_ = false;
}

// The first call swaps the shared material for a private copy, or a new one if none is set; later
// calls return that same copy. Do not hold the reference across SetSharedMaterial, which may free
// it.
Material& WorldRenderer::material() {
    if (!instanced_) {
        material_ = material_ ? Material::Instantiate(*material_) : std::make_shared<Material>();
        instanced_ = true;
    }
    return *material_;
}

Color WorldRenderer::materialColor() const {
    return material_ ? material_->color() : Color::White();
}

BlendMode WorldRenderer::blendMode() const {
    return material_ && material_->GetFloat(Material::kBlend) >= 0.5f ? BlendMode::Additive
                                                                      : BlendMode::Normal;
}

void WorldRenderer::OnEnable() {
    auto& r = Renderers();
    enableSerial_ = ++r.serial;
    r.enabled.push_back(this);
    WorldRenderSystem::EnsureInstalled();
}

void WorldRenderer::OnDisable() {
    std::erase(Renderers().enabled, this);
}

const std::vector<WorldRenderer*>& WorldRenderer::all() {
    // This is the live list, so code looping over it must not enable or disable renderers, which
    // would invalidate its iterators.
    return Renderers().enabled;
}

std::vector<WorldRenderer*> WorldRenderer::SortedForDrawing(std::vector<WorldRenderer*> renderers) {
    struct Keyed {
        float z;
        WorldRenderer* r;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(renderers.size());
    for (WorldRenderer* r : renderers) keyed.push_back({r->transform().position().z, r});
    // Serials differ between enabled renderers, so ties are fully settled and the order stays the
    // same from frame to frame although std::sort is not stable. At equal z, sortingOrder 1 is
    // drawn after 0 and so covers it.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.z != b.z) return a.z > b.z;  // further back first
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.r->enableSerial_ < b.r->enableSerial_;
    });
    for (size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].r;
    return renderers;
}

// Corners go bottom-left, bottom-right, top-right, top-left in local space; callers pair them with
// texture corners by index, so the order must stay.
void WorldCorners(const Transform& transform, const Rect& local, Vector3 out[4]) {
    out[0] = transform.TransformPoint({local.x, local.y, 0});
    out[1] = transform.TransformPoint({local.xMax(), local.y, 0});
    out[2] = transform.TransformPoint({local.xMax(), local.yMax(), 0});
    out[3] = transform.TransformPoint({local.x, local.yMax(), 0});
}

Rect BoundsOf(std::span<const Vector3> points) {
    if (points.empty()) return {};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    // lowest() is needed because min() for float is the smallest positive value, which would give
    // a wrong maximum when all the points are negative.
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vector3& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The box is axis-aligned and ignores z, so a unit square turned by 45 degrees gets bounds
    // about 1.41 wide.
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
