/*
 * Keeps a shared list of the enabled colliders and answers which of them lie under a point, front
 * first. A pick runs from a screen point through a camera to a world point, then into each
 * collider's local space, where the shape's own ContainsLocal decides. Colliders join the list in
 * OnEnable and leave it in OnDisable, and the serial given on joining breaks ties in the
 * front-to-back order.
 */
#include "engine/world/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_render_system.h"

namespace engine {
namespace {

struct ColliderRegistry {
    std::vector<Collider2D*> enabled;
    int serial = 0;
};
ColliderRegistry& Colliders() {
    static ColliderRegistry r;
    return r;
}

// Edges are inside: a point this close (in local units) to an edge counts as on it.
constexpr float kEdge = 1e-4f;

// Projects p onto the segment, clamps to its ends and compares the distance with kEdge. Two equal
// points in a row give len2 of 0; t then stays 0, which avoids the division and tests the distance
// to a.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vector2 closest = a + ab * t;
    return (p - closest).Length() <= kEdge;
}

int RendererOrder(const Collider2D* c) {
    const auto* r = c->GetComponent<WorldRenderer>();
    return r ? r->sortingOrder : 0;
}

}  // namespace

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!gameObject()) return false;
    // The object's own z puts the point in the object's plane, so a depth difference cannot shift
    // the local x and y of a tilted object.
    Vector3 local =
        transform().InverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
    return ContainsLocal(Vector2{local.x, local.y} - offset);
}

void Collider2D::OnEnable() {
    auto& r = Colliders();
    // Enabling again takes a new serial, so the collider moves to the end of the list and ahead of
    // its equals in picks.
    enableSerial_ = ++r.serial;
    r.enabled.push_back(this);
    WorldRenderSystem::EnsureInstalled();
}

void Collider2D::OnDisable() {
    std::erase(Colliders().enabled, this);
}

// This is the live list, not a copy: enabling or disabling a collider while iterating over it
// invalidates the iterators.
const std::vector<Collider2D*>& Collider2D::all() {
    return Colliders().enabled;
}

void BoxCollider2D::DescribeFields(ComponentTypeBuilder<BoxCollider2D>& f) {
    f.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    // Taking the absolute size lets a negative size act like a positive one. A width of 1 accepts
    // x up to 0.5 plus kEdge, so 0.50005 is inside and 0.5002 is not.
    float hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
    return std::abs(p.x) <= hx + kEdge && std::abs(p.y) <= hy + kEdge;
}

void PolygonCollider2D::DescribeFields(ComponentTypeBuilder<PolygonCollider2D>& f) {
    f.Field("points", &PolygonCollider2D::points).Field("offset", &PolygonCollider2D::offset);
}

void PolygonCollider2D::Awake() {
    if (!points.empty()) return;
    const auto* sprite = GetComponent<SpriteRenderer>();
    auto rect = sprite ? sprite->localBounds() : std::nullopt;
    if (!rect) return;
    // The corners are copied, so a later change of sprite leaves the outline as it is.
    points = {{rect->x, rect->y},
              {rect->xMax(), rect->y},
              {rect->xMax(), rect->yMax()},
              {rect->x, rect->yMax()}};
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    size_t n = points.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline without repeating
    // the first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i], b = points[j];
        if (OnSegment(p, a, b)) return true;
        // Crossing test against a ray to +x.
        if ((a.y > p.y) != (b.y > p.y)) {
            // The test above is true only when the ends lie on different sides of p.y, so b.y -
            // a.y is never 0 here. In a square from 0 to 2, p (1, 1) crosses only the edge at x =
            // 2, one flip, hence inside.
            float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Colliders().enabled)
        if (c->isActiveAndEnabled() && c->OverlapPoint(worldPoint)) hits.push_back(c);
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za < zb;
        int oa = RendererOrder(a), ob = RendererOrder(b);
        if (oa != ob) return oa > ob;
        return a->enableSerial_ > b->enableSerial_;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    auto hits = OverlapPointAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

std::optional<Vector2> Physics2D::ScreenToWorld(Vector2 screenPoint, const Camera* camera) {
    if (!camera) {
        auto cameras = Camera::allCameras();
        // allCameras is in draw order, so walking it backwards finds the topmost viewport first. A
        // camera passed in by the caller skips this viewport test.
        for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
            PixelRect p = (*it)->pixelRect();
            if (p.Contains(screenPoint.x, screenPoint.y)) {
                camera = *it;
                break;
            }
        }
    }
    if (!camera) return std::nullopt;
    Vector3 w = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return Vector2{w.x, w.y};
}

Collider2D* Physics2D::PickAtScreenPoint(Vector2 screenPoint, const Camera* camera) {
    auto world = ScreenToWorld(screenPoint, camera);
    return world ? OverlapPoint(*world) : nullptr;
}

}  // namespace engine
