/*
 * Pans a content rectangle under a view rectangle. Drag, wheel, inertia and SetNormalizedPosition
 * all go through MoveContent, which shifts the content and then has Clamp pull it back to the
 * view's edges unless movement is unrestricted. Dragging also feeds a smoothed velocity, which
 * Update decays and plays out after the release.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace engine {

void ScrollRect::DescribeFields(ComponentTypeBuilder<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

float ScrollRect::scale() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas()->scaleFactor() : 1;
}

bool ScrollRect::Bounds(Rect& view, Rect& contentRect) const {
    GameObject* c = content.get();
    GameObject* v = viewport ? viewport.get() : gameObject();
    if (!c || !v || !c->rectTransform() || !v->rectTransform()) return false;
    view = v->rectTransform()->worldRect;
    contentRect = c->rectTransform()->worldRect;
    return true;
}

void ScrollRect::MoveContent(Vector2 offset) {
    GameObject* c = content.get();
    if (!c || !c->rectTransform()) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    RectTransform& rt = *c->rectTransform();
    rt.anchoredPosition += offset;
    // Clamp measures worldRect right after this, so the rect is shifted by hand along with the
    // anchored position.
    rt.worldRect.x += offset.x;
    rt.worldRect.y += offset.y;
    Clamp();
}

// Example on x: with the view from 0 to 100 and the content from -250 to 50, the right edge falls
// short, so fix.x = 100 - 50 = 50 and the right edges meet.
void ScrollRect::Clamp() {
    if (movementType == MovementType::Unrestricted) return;
    Rect view, cr;
    if (!Bounds(view, cr)) return;
    Vector2 fix;
    // Content smaller than the view sticks to its left / top edge.
    if (cr.width <= view.width)
        fix.x = view.x - cr.x;
    else if (cr.x > view.x)
        fix.x = view.x - cr.x;
    else if (cr.xMax() < view.xMax())
        fix.x = view.xMax() - cr.xMax();
    if (cr.height <= view.height)
        fix.y = view.yMax() - cr.yMax();
    else if (cr.yMax() < view.yMax())
        fix.y = view.yMax() - cr.yMax();
    else if (cr.y > view.y)
        fix.y = view.y - cr.y;
    if (!horizontal) fix.x = 0;
    if (!vertical) fix.y = 0;
    if (fix.x == 0 && fix.y == 0) return;
    RectTransform& rt = *content->rectTransform();
    rt.anchoredPosition += fix;
    rt.worldRect.x += fix.x;
    rt.worldRect.y += fix.y;
    // A correction means this axis has reached an edge, so its coasting ends while the other axis
    // keeps its speed.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cr;
    if (!Bounds(view, cr)) return {};
    // The hidden extent on each axis; an axis with nothing hidden reads 0. Example: view x 0,
    // width 100, content x -50, width 300 gives 50 / 200 = 0.25.
    float sx = cr.width - view.width, sy = cr.height - view.height;
    return {sx > 0 ? std::clamp((view.x - cr.x) / sx, 0.0f, 1.0f) : 0,
            sy > 0 ? std::clamp((view.y - cr.y) / sy, 0.0f, 1.0f) : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // The target is computed from world rects, so pending layout has to be applied first.
    LayoutRebuilder::ForceRebuildLayoutImmediate(gameObject());
    Rect view, cr;
    if (!Bounds(view, cr)) return;
    float sx = cr.width - view.width, sy = cr.height - view.height;
    Vector2 want{view.x - std::clamp(p.x, 0.0f, 1.0f) * std::max(0.0f, sx),
                 view.y - std::clamp(p.y, 0.0f, 1.0f) * std::max(0.0f, sy)};
    MoveContent({want.x - cr.x, want.y - cr.y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    float s = scale();
    if (s <= 0) return;
    // Dividing by the canvas scale turns the pointer delta into canvas units: 30 at scale 2 moves
    // the content by 15.
    Vector2 offset = e.delta * (1.0f / s);
    MoveContent(offset);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vector2 v = offset * (1.0f / dt);
        velocity_ = velocity_ * 0.5f + v * 0.5f;  // smoothed over frames
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // Wheel up shows what is above: the content moves down.
    MoveContent({-e.delta.x * scrollSensitivity, -e.delta.y * scrollSensitivity});
}

void ScrollRect::Update() {
    // During a drag the pointer moves the content, and velocity_ is only kept for the release.
    if (dragging_ || !inertia) {
        if (!inertia) velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0 || (velocity_.x == 0 && velocity_.y == 0)) return;
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of 1000
    // is down to 135 after one second, however many frames that took.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // The decay alone would only approach zero, so speeds under one unit per second are cut off.
    if (velocity_.Length() < 1) velocity_ = {};
    MoveContent(velocity_ * dt);
}

}  // namespace engine
