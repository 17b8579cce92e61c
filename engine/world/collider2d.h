// 2D colliders for mouse picks: BoxCollider2D (a rectangle) and PolygonCollider2D (a closed
// outline), both in their object's local space, so they follow its position, rotation and scale
// and those of its parents. Points on an edge count as inside. Physics2D finds the colliders
// under a world point (front first: smaller world z, then higher sorting order of a renderer on
// the same object, then the one enabled last) and turns screen points into picks through the
// cameras; a left mouse press runs `onMouseDown` of the collider picked under the pointer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Camera;

class Collider2D : public Component {
  public:
    // Shifts the shape in local units.
    Vector2 offset;

    // Runs when the left mouse button goes down over this collider (the front one only).
    std::function<void()> onMouseDown;

    // The world point lies inside the shape (or on its edge).
    bool OverlapPoint(Vector2 worldPoint) const;
    // The same for a point in local space (before the offset).
    virtual bool ContainsLocal(Vector2 local) const = 0;

    // Every enabled collider, in the order enabled.
    static const std::vector<Collider2D*>& all();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2D;
    int enableSerial_ = 0;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

    static void DescribeFields(ComponentTypeBuilder<BoxCollider2D>& f);
    bool ContainsLocal(Vector2 local) const override;
};

class PolygonCollider2D : public Collider2D {
  public:
    // The outline in local units, in order (either winding). When empty at Awake, the outline
    // is the rectangle of the sprite of a SpriteRenderer on the same object, if any.
    std::vector<Vector2> points;

    static void DescribeFields(ComponentTypeBuilder<PolygonCollider2D>& f);
    bool ContainsLocal(Vector2 local) const override;

  protected:
    void Awake() override;
};

class Physics2D {
  public:
    // The front collider containing the world point, or null.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    // Every collider containing it, front first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    // The world point under a screen point (bottom-left origin, as Input reports), seen through
    // `camera`, or through the last-drawn camera whose viewport holds the point when null.
    static std::optional<Vector2> ScreenToWorld(Vector2 screenPoint,
                                                const Camera* camera = nullptr);
    // OverlapPoint at the world point under a screen point.
    static Collider2D* PickAtScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr);
};

}  // namespace engine
