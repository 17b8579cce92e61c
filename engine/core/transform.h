// Transform: where a game object sits relative to its parent (local position, scale and a
// rotation about the view axis) and the world values computed through the parents.
// RectTransform: the extra placement data of UI objects; the UI layout pass reads it and writes
// the computed rectangles back.
#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    // Degrees, counter-clockwise about the view axis.
    float localRotation = 0;

    GameObject* gameObject() const { return owner_; }
    // The parent's transform, or nullptr for a root.
    Transform* parent() const;

    // World position (parents' position, rotation and scale applied).
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // World rotation in degrees and world scale (product along the parents).
    float rotation() const;
    Vector3 lossyScale() const;

    // A point in this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

  private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* owner_;
};

// Units are canvas units; anchors and pivot are fractions of the parent's and own rectangle.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Written by the layout pass: the rectangle relative to the pivot, in local units, and the
    // same rectangle in canvas space.
    Rect rect;
    Rect worldRect;
};

}  // namespace engine
