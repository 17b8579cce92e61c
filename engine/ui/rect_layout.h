// Rect layout: the arithmetic that turns RectTransform data (anchors, pivot, size delta,
// anchored position) into rectangles, and the 2D transforms that carry UI points between a
// node's local space, its canvas and the screen.
//
// Spaces: a node's local space has its pivot at the origin, y up, canvas units. Canvas space
// has the canvas's bottom-left corner at the origin. Screen space is pixels from the screen's
// bottom-left corner, y up (Input's convention): screen = canvas * scaleFactor.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject;
class Canvas;

// p' = (a x + c y + tx, b x + d y + ty)
struct UIMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static UIMatrix Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translation, then rotation (degrees, counter-clockwise) and scale about the origin.
    static UIMatrix TRS(Vector2 t, float degrees, Vector2 scale);
    UIMatrix operator*(const UIMatrix& o) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    std::optional<UIMatrix> Inverse() const;
    bool IsAxisAligned() const { return b == 0 && c == 0; }
};

// Where a child sits in a parent rectangle (given in the parent's local space).
struct RectPlacement {
    Rect rect;              // relative to the child's pivot
    Vector2 pivotInParent;  // the child's pivot in the parent's local space
};
RectPlacement PlaceRect(const RectTransform& rt, const Rect& parentRect);

// Sets anchors and offsets so the node fills its parent (anchors 0..1, zero size delta and
// position).
void StretchToFill(RectTransform& rt);

// The node's local space -> its canvas space, through every ancestor up to the canvas root.
// Uses the rectangles and positions of the last layout pass. Null when the object has no
// canvas above it.
std::optional<UIMatrix> LocalToCanvas(const GameObject& object);
// Screen point (y up) -> the object's local space; null when it has no canvas or the
// transform cannot be inverted (a zero scale).
std::optional<Vector2> ScreenToLocal(const GameObject& object, Vector2 screenPoint);
// The four corners of the object's rect in screen space (y up): bottom-left, top-left,
// top-right, bottom-right.
bool GetScreenCorners(const GameObject& object, Vector2 (&corners)[4]);

}  // namespace engine
