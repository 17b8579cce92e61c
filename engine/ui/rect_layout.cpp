/*
 * Places rectangles from anchors and maps points between a node, its canvas and the screen.
 * LocalToCanvas builds the matrix by walking up to the root canvas; ScreenToLocal applies its
 * inverse, and GetScreenCorners carries a rect's corners forward through it.
 */
#include "engine/ui/rect_layout.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

UIMatrix UIMatrix::TRS(Vector2 t, float degrees, Vector2 scale) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

// The right-hand matrix acts on a point first, so a parent's matrix goes on the left of its
// child's.
UIMatrix UIMatrix::operator*(const UIMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<UIMatrix> UIMatrix::Inverse() const {
    float det = a * d - b * c;
    // The determinant is the area scale; near zero the plane has collapsed and no inverse exists.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return UIMatrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// In a parent with x -200 and width 400, anchors 0 to 1, size delta -20 and pivot 0.5 give a width
// of 380, a rect starting at -190 and, with no offset, a pivot at 0.
RectPlacement PlaceRect(const RectTransform& rt, const Rect& parent) {
    float ax0 = parent.x + rt.anchorMin.x * parent.width;
    float ay0 = parent.y + rt.anchorMin.y * parent.height;
    float spanX = (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
    float spanY = (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
    float w = spanX + rt.sizeDelta.x;
    float h = spanY + rt.sizeDelta.y;
    RectPlacement p;
    p.rect = {-rt.pivot.x * w, -rt.pivot.y * h, w, h};
    // The anchored position is measured from the point of the anchor box under the pivot.
    p.pivotInParent = {ax0 + spanX * rt.pivot.x + rt.anchoredPosition.x,
                       ay0 + spanY * rt.pivot.y + rt.anchoredPosition.y};
    return p;
}

void StretchToFill(RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
}

std::optional<UIMatrix> LocalToCanvas(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const GameObject* o = &object;
    const Canvas* root = nullptr;
    for (; o; o = o->parent()) {
        // The root canvas itself stays out of the chain, so its own position, rotation and scale
        // do not enter the result.
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            root = c;
            break;
        }
        chain.push_back(o);
    }
    if (!root) return std::nullopt;
    const RectTransform* crt = root->gameObject()->rectTransform();
    Vector2 pivot = crt ? crt->pivot : Vector2{0.5f, 0.5f};
    // Children of the root are placed relative to its pivot, while canvas space starts at the
    // bottom-left corner: 800 x 600 with a centred pivot shifts by (400, 300).
    UIMatrix m = UIMatrix::Translate({pivot.x * root->size().x, pivot.y * root->size().y});
    // The chain was gathered from the node upwards, so it is read backwards to multiply from the
    // outermost ancestor inwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        m = m * UIMatrix::TRS({t.localPosition.x, t.localPosition.y}, t.localRotation,
                              {t.localScale.x, t.localScale.y});
    }
    return m;
}

std::optional<Vector2> ScreenToLocal(const GameObject& object, Vector2 screenPoint) {
    auto m = LocalToCanvas(object);
    if (!m) return std::nullopt;
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    auto inv = m->Inverse();
    if (!inv || !canvas) return std::nullopt;
    return inv->Apply(canvas->rootCanvas()->ScreenToCanvasPoint(screenPoint));
}

bool GetScreenCorners(const GameObject& object, Vector2 (&corners)[4]) {
    const RectTransform* rt = object.rectTransform();
    auto m = LocalToCanvas(object);
    // On failure the corners are left unwritten, so callers must check the result before reading
    // them.
    if (!rt || !m) return false;
    const Canvas* canvas = object.GetComponentInParent<Canvas>()->rootCanvas();
    const Rect& r = rt->rect;
    Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = canvas->CanvasToScreenPoint(m->Apply(local[i]));
    return true;
}

}  // namespace engine
