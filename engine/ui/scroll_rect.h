// ScrollRect: moves a content node inside a viewport by dragging and the mouse wheel, with
// optional inertia, keeping the content covering the viewport (Clamped and Elastic) or not
// (Unrestricted). Elastic content is held at the edge like Clamped (no overshoot).
#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/event_system.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    Ref<GameObject> content;
    // The visible area; the scroll rect's own object when not set.
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Fraction of the velocity left after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 20;

    static void DescribeFields(ComponentTypeBuilder<ScrollRect>& f);

    // 0 = left / bottom edge of the content shown, 1 = right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void Update() override;

  private:
    // Moves the content by a canvas-space offset, then keeps it inside the bounds.
    void MoveContent(Vector2 offset);
    void Clamp();
    bool Bounds(Rect& view, Rect& contentRect) const;
    float scale() const;

    Vector2 velocity_;
    bool dragging_ = false;
};

}  // namespace engine
