// EventSystem: turns the mouse and touches of engine/platform/input.h into pointer events on
// UI objects, once per frame after layout. Each pointer (the mouse is pointer -1, a touch its
// finger id) hits the topmost hit-testable graphic under it (CanvasSystem::RaycastAll); an
// event goes to the nearest object, from the hit graphic's up through its ancestors, with a
// component handling it.
//
//   enter / exit   when the object under the pointer changes (every ancestor that handles it)
//   down           when the pointer goes down
//   up             to the object that got the down, wherever the pointer is released
//   click          after up, only when released over the same object that got the down
//   begin drag / drag / end drag   once the pointer moved kDragThreshold pixels while down; a
//                  drag taken by another object than the pressed one cancels its click
//
// A pointer pressed and released within one frame gives down, up and click in that frame.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace engine {

class Graphic;

struct PointerEventData {
    static constexpr int kMousePointer = -1;

    int pointerId = kMousePointer;
    // Screen pixels, y up.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    MouseButton button = MouseButton::Left;
    // The graphic hit under the pointer this frame (null when nothing is).
    Graphic* hit = nullptr;
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    // e.delta is the wheel movement.
    virtual void OnScroll(PointerEventData& e) = 0;
};

class EventSystem {
  public:
    // Pixels a pressed pointer moves before a drag begins.
    static constexpr float kDragThreshold = 10;

    // Whether any hit-testable UI graphic is under the point (screen pixels, y up).
    static bool IsPointerOverUI(Vector2 screenPoint);
    // The topmost hit-testable graphic under the point, or null.
    static Graphic* RaycastTop(Vector2 screenPoint);

    // The object that last received a pointer down and is selected (input fields take
    // keyboard focus this way). Null when none.
    static GameObject* currentSelected();
    static void SetSelected(GameObject* object);

    // One frame of pointer processing (the Layout-phase hook calls it).
    static void Process();
    // Forgets every pointer (a new engine, a new test).
    static void Reset();

    // The first component on the object or an ancestor that implements handler H.
    template <class H>
    static GameObject* FindHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->parent())
            for (Component* c : o->components())
                if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return o;
        return nullptr;
    }
    // Calls the handler method on every active component of the object that implements it.
    template <class H, class Fn>
    static bool Execute(GameObject* object, Fn fn) {
        if (!object) return false;
        bool any = false;
        for (Component* c : object->components())
            if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) {
                fn(*h);
                any = true;
            }
        return any;
    }
};

}  // namespace engine
