/*
 * Turns mouse and touch input into handler calls on the UI objects under each pointer, once per
 * Process call. For a pointer, the graphic hit by a raycast sets the hover, then press, move and
 * release run in that order on a state kept between frames. The press step picks the objects that
 * drag, up and click later go to, wherever the pointer has moved since. Key navigation runs last.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_navigation.h"

namespace engine {
namespace {

// The mouse keeps its entry from frame to frame; a touch's entry is erased when the finger lifts.
// The targets are read again through get() in each step and may be null.
struct PointerState {
    PointerEventData data;
    Ref<GameObject> enter;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool down = false;
    bool dragging = false;
};

struct State {
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
};

State& S() {
    static State s;
    return s;
}

template <class H, class Fn>
void Send(GameObject* target, PointerEventData& e, Fn fn) {
    // The try block sits around each single call, so a handler that throws a standard exception is
    // logged and event processing goes on.
    EventSystem::Execute<H>(target, [&](H& h) {
        try {
            fn(h, e);
        } catch (const std::exception& ex) {
            Log::Error("A pointer handler on \"" + target->path() + "\" failed: " + ex.what());
        }
    });
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const GameObject* o = of; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// Exit from the old object up to (not including) the first common ancestor, then enter from
// below that ancestor down to the new object.
void UpdateHover(PointerState& p, GameObject* now) {
    GameObject* old = p.enter.get();
    if (old == now) return;
    GameObject* common = nullptr;
    // The first ancestor of the new object that also holds the old one is the nearest common one.
    // Moving between two buttons of one panel sends exit to the first and enter to the second, and
    // nothing to the panel.
    for (GameObject* o = now; o; o = o->parent())
        if (old && IsAncestorOrSelf(o, old)) {
            common = o;
            break;
        }
    p.data.pointerEnter = now;
    for (GameObject* o = old; o && o != common; o = o->parent())
        Send<IPointerExitHandler>(o, p.data, [](auto& h, auto& e) { h.OnPointerExit(e); });
    // Collected from the bottom up and then sent in reverse, so parents are entered before
    // children.
    std::vector<GameObject*> entering;
    for (GameObject* o = now; o && o != common; o = o->parent()) entering.push_back(o);
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        Send<IPointerEnterHandler>(*it, p.data, [](auto& h, auto& e) { h.OnPointerEnter(e); });
    p.enter = now;
}

void Press(PointerState& p, GameObject* over) {
    p.down = true;
    p.dragging = false;
    p.data.pressPosition = p.data.position;
    p.data.dragging = false;
    GameObject* press = EventSystem::FindHandler<IPointerDownHandler>(over);
    if (!press) press = EventSystem::FindHandler<IPointerClickHandler>(over);
    p.press = press;
    p.drag = EventSystem::FindHandler<IDragHandler>(over);
    p.data.pointerPress = press;
    p.data.pointerDrag = p.drag.get();
    // Done before OnPointerDown, so a handler can still select something else. With no press
    // target this clears the selection.
    EventSystem::SetSelected(press);
    Send<IPointerDownHandler>(press, p.data, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void Move(PointerState& p) {
    if (!p.down) return;
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.dragging) {
        if ((p.data.position - p.data.pressPosition).Length() < EventSystem::kDragThreshold) return;
        p.dragging = true;
        p.data.dragging = true;
        Send<IBeginDragHandler>(drag, p.data, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        // Dragging something else (a scroll view under a button) cancels the press.
        if (GameObject* press = p.press.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, p.data, [](auto& h, auto& e) { h.OnPointerUp(e); });
            p.press = nullptr;
            p.data.pointerPress = nullptr;
        }
    }
    // Reached only while dragging, so OnDrag follows OnBeginDrag in the same call and then goes
    // out on each later one, even if the pointer rests.
    if (p.data.delta.x != 0 || p.data.delta.y != 0 || p.dragging)
        Send<IDragHandler>(drag, p.data, [](auto& h, auto& e) { h.OnDrag(e); });
}

void Release(PointerState& p, GameObject* over) {
    if (!p.down) return;
    p.down = false;
    GameObject* press = p.press.get();
    Send<IPointerUpHandler>(press, p.data, [](auto& h, auto& e) { h.OnPointerUp(e); });
    // A click needs the release to find the same object as the press; letting go elsewhere sends
    // none. An object that is press and drag target at once still gets the click after a drag,
    // while data.dragging is still true.
    if (press && EventSystem::FindHandler<IPointerClickHandler>(over) == press)
        Send<IPointerClickHandler>(press, p.data, [](auto& h, auto& e) { h.OnPointerClick(e); });
    if (p.dragging)
        if (GameObject* drag = p.drag.get())
            Send<IEndDragHandler>(drag, p.data, [](auto& h, auto& e) { h.OnEndDrag(e); });
    p.press = nullptr;
    p.drag = nullptr;
    p.dragging = false;
    p.data.pointerPress = nullptr;
    p.data.pointerDrag = nullptr;
    p.data.dragging = false;
}

GameObject* Over(PointerState& p) {
    Graphic* hit = EventSystem::RaycastTop(p.data.position);
    p.data.hit = hit;
    return hit ? hit->gameObject() : nullptr;
}

void ProcessMouse() {
    PointerState& p = S().pointers[PointerEventData::kMousePointer];
    Vector2 pos = Input::mousePosition();
    p.data.pointerId = PointerEventData::kMousePointer;
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.button = MouseButton::Left;
    GameObject* over = Over(p);
    UpdateHover(p, over);
    if (Input::GetMouseButtonDown(0)) Press(p, over);
    Move(p);
    // The second condition ends a press whose button-up was not seen here, for instance because
    // touches kept ProcessMouse from running.
    if (Input::GetMouseButtonUp(0) || (p.down && !Input::GetMouseButton(0))) {
        over = Over(p);
        Release(p, over);
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        over = Over(p);
        // A copy, so the wheel amount replaces delta for this event only and not in the stored
        // pointer state.
        PointerEventData e = p.data;
        e.delta = wheel;
        Send<IScrollHandler>(EventSystem::FindHandler<IScrollHandler>(over), e,
                             [](auto& h, auto& ev) { h.OnScroll(ev); });
    }
}

void ProcessTouches() {
    auto& pointers = S().pointers;
    for (const Touch& t : Input::touches()) {
        PointerState& p = pointers[t.fingerId];
        p.data.pointerId = t.fingerId;
        p.data.delta = t.phase == TouchPhase::Began ? Vector2{} : t.position - p.data.position;
        p.data.position = t.position;
        GameObject* over = Over(p);
        UpdateHover(p, over);
        if (t.phase == TouchPhase::Began) Press(p, over);
        Move(p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(p, over);
            UpdateHover(p, nullptr);  // a lifted finger hovers nothing
            // Must come last, as it destroys the state p refers to.
            pointers.erase(t.fingerId);
        }
    }
}

}  // namespace

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    auto hits = CanvasSystem::RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return RaycastTop(screenPoint);
}

GameObject* EventSystem::currentSelected() {
    return S().selected.get();
}
void EventSystem::SetSelected(GameObject* object) {
    S().selected = object;
}

void EventSystem::Process() {
    // Handlers may destroy objects at once; their memory stays until processing is over, so
    // the pointers held here stay valid.
    World* world = World::Current();
    if (world) world->EnterCall();
    // The destructor makes the ExitCall, so it pairs with EnterCall even when an exception leaves
    // this function.
    struct Exit {
        World* w;
        ~Exit() {
            if (w) w->ExitCall();
        }
    } exit{world};
    ProcessTouches();
    // Touch devices may also report the touches as mouse events; touches win then.
    if (Input::touchCount() == 0) ProcessMouse();
    KeyNavigation::Process();
}

// Pointer state is dropped silently: no exit, up or end-drag event is sent.
void EventSystem::Reset() {
    S().pointers.clear();
    S().selected = nullptr;
    KeyNavigation::Reset();
}

}  // namespace engine
