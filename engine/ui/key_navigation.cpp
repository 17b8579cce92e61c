/*
 * Moves a keyboard selection among on-screen controls, one step per call of Process. A step checks
 * the pointer first, since using it hides the selection, then reads the keys, gathers the
 * reachable controls of the topmost open scope, replaces a selection that has dropped out of them,
 * and lastly acts on Tab, an arrow or Enter, in that order of priority. The selection, the last
 * mouse position and the editing flag persist between steps in one function-local static.
 * Distances and directions are measured between screen-space centres, so they depend on the
 * rectangles of the last layout pass.
 */
#include "engine/ui/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

struct NavState {
    Ref<Selectable> selected;
    Vector2 lastMouse;
    // Until a position has been stored there is nothing to compare with, so the first step after a
    // start or a Reset never counts as mouse movement.
    bool mouseKnown = false;
    // A field was being edited at the previous step: its Enter (which ends the editing before
    // this step runs) must not also submit the selection.
    bool fieldWasFocused = false;
};

NavState& N() {
    static NavState s;
    return s;
}

// The ancestor counts as being under itself, and a null object is under nothing.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

bool IsOpen(const KeyNavigationScope& scope) {
    const GameObject* o = scope.gameObject();
    return o && scope.isActiveAndEnabled() && FadeGroup::IsInteractable(*o) &&
           FadeGroup::BlocksRaycasts(*o) && FadeGroup::EffectiveAlpha(*o) > 0.001f;
}

// Lists a parent before its children and earlier siblings before later ones, the order ActiveScope
// relies on when it searches from the back. An inactive object cuts off its whole subtree.
void CollectScopes(GameObject& object, std::vector<KeyNavigationScope*>& out) {
    if (!object.activeInHierarchy()) return;
    for (KeyNavigationScope* s : object.GetComponents<KeyNavigationScope>()) out.push_back(s);
    for (GameObject* child : object.children()) CollectScopes(*child, out);
}

// Rows within this many pixels of each other read as one row.
constexpr float kRowTolerance = 4;

// Screen y points up, so the larger y comes first. Centres at y 300 and 297 differ by 3 and are
// ordered by x; at 300 and 295 the upper one comes first wherever it stands.
bool ReadsBefore(Vector2 a, Vector2 b) {
    if (std::fabs(a.y - b.y) > kRowTolerance) return a.y > b.y;
    return a.x < b.x;
}

InputField* FocusedField(const std::vector<Selectable*>& candidates) {
    for (Selectable* s : candidates)
        if (auto* f = dynamic_cast<InputField*>(s); f && f->isFocused()) return f;
    return nullptr;
}

// The old control is told before the new one, so two are not marked at once. Selecting the same
// control again does not switch it off in between, and null only clears.
void Select(Selectable* s) {
    NavState& n = N();
    if (Selectable* old = n.selected.get(); old && old != s) old->SetKeySelected(false);
    n.selected = s;
    if (s) s->SetKeySelected(true);
}

// Call this once per step: it overwrites the stored position, so a second call in the same step
// would see no movement. Buttons count only when they go down, while a touch counts for as long as
// it lasts.
bool PointerUsed() {
    NavState& n = N();
    const Vector2 mouse = Input::mousePosition();
    const bool moved = n.mouseKnown && (mouse.x != n.lastMouse.x || mouse.y != n.lastMouse.y);
    n.lastMouse = mouse;
    n.mouseKnown = true;
    const Vector2 wheel = Input::mouseScrollDelta();
    return moved || Input::touchCount() > 0 || Input::GetMouseButtonDown(0) ||
           Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2) || wheel.x != 0 ||
           wheel.y != 0;
}

}  // namespace

KeyNavigationScope* KeyNavigationScope::Ensure(GameObject& object) {
    if (auto* s = object.GetComponent<KeyNavigationScope>()) return s;
    return object.AddComponent<KeyNavigationScope>();
}

bool KeyNavigation::ScreenCentre(const Selectable& s, Vector2& centre) {
    Vector2 corners[4];
    if (!s.gameObject() || !GetScreenCorners(*s.gameObject(), corners)) return false;
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even of a rotated
    // rect: (100, 40) and (300, 80) give (200, 60).
    centre = (corners[0] + corners[2]) * 0.5f;
    return true;
}

KeyNavigationScope* KeyNavigation::ActiveScope() {
    std::vector<KeyNavigationScope*> scopes;
    for (Canvas* canvas : CanvasSystem::SortedRootCanvases())
        if (canvas->gameObject()) CollectScopes(*canvas->gameObject(), scopes);
    // Searching from the back finds the topmost scope first. Closed scopes are passed over, so the
    // keys fall to the screen below when the upper one fades out.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
        if (IsOpen(**it)) return *it;
    return nullptr;
}

std::vector<Selectable*> KeyNavigation::Candidates() {
    std::vector<Selectable*> out;
    KeyNavigationScope* scope = ActiveScope();
    if (!scope) return out;
    std::vector<std::pair<Vector2, Selectable*>> found;
    for (Selectable* s : scope->gameObject()->GetComponentsInChildren<Selectable>()) {
        if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        Vector2 c;
        if (!ScreenCentre(*s, c)) continue;
        // Only what a pointer could press: a box or screen drawn over it hides it.
        Graphic* top = EventSystem::RaycastTop(c);
        // The hit may be the control's own graphic or one of its descendants, such as a label.
        // Only the centre is tested, so a control covered just at its edge stays in the list.
        if (!top || !IsUnder(top->gameObject(), *s->gameObject())) continue;
        found.push_back({c, s});
    }
    // Stable, so controls that share a position keep the order in which the hierarchy gave them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
    for (auto& [c, s] : found) out.push_back(s);
    return out;
}

Selectable* KeyNavigation::Neighbour(const Selectable& from, NavDirection direction,
                                     const std::vector<Selectable*>& candidates) {
    Vector2 origin;
    if (!ScreenCentre(from, origin)) return nullptr;
    const Vector2 axis = direction == NavDirection::Up      ? Vector2{0, 1}
                         : direction == NavDirection::Down  ? Vector2{0, -1}
                         : direction == NavDirection::Right ? Vector2{1, 0}
                                                            : Vector2{-1, 0};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : candidates) {
        if (s == &from) continue;
        Vector2 c;
        if (!ScreenCentre(*s, c)) continue;
        const Vector2 d = c - origin;
        const float along = d.x * axis.x + d.y * axis.y;
        // Drops controls behind or level with the origin; the half pixel keeps rounding
        // differences within a row from counting as up or down.
        if (along <= 0.5f) continue;
        // With a unit axis the cross product is the distance off the straight line. Going right
        // from (100, 100), a control at (150, 130) scores 50 + 2 * 30 = 110 and loses to one at
        // (200, 100), which scores 100.
        const float across = std::fabs(d.x * axis.y - d.y * axis.x);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

Selectable* KeyNavigation::selected() {
    return N().selected.get();
}

void KeyNavigation::Clear() {
    Select(nullptr);
}

void KeyNavigation::Reset() {
    // Must come before the state is replaced, or the selected control would never be told that it
    // lost the selection.
    Clear();
    N() = NavState{};
}

void KeyNavigation::Process() {
    NavState& n = N();
    if (PointerUsed()) {
        Clear();
        n.fieldWasFocused = false;
        return;
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    const bool tab = Input::GetKeyDown(Key::Tab);
    const bool submit = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter);
    std::optional<NavDirection> arrow;
    if (Input::GetKeyDown(Key::Up))
        arrow = NavDirection::Up;
    else if (Input::GetKeyDown(Key::Down))
        arrow = NavDirection::Down;
    else if (Input::GetKeyDown(Key::Left))
        arrow = NavDirection::Left;
    else if (Input::GetKeyDown(Key::Right))
        arrow = NavDirection::Right;
    Selectable* current = n.selected.get();
    // Gathering candidates costs a raycast per control, so idle steps stop here. The flag can be
    // dropped because Enter has nothing to submit without a selection.
    if (!tab && !submit && !arrow && !current) {
        n.fieldWasFocused = false;
        return;
    }

    const std::vector<Selectable*> candidates = Candidates();
    if (current && std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        // A control that turned disabled where it stands (a settings tab once chosen) hands
        // the selection to the nearest one; a selection whose screen closed or got covered
        // hides.
        Selectable* nearest = nullptr;
        Vector2 at;
        KeyNavigationScope* scope = ActiveScope();
        if (scope && current->isActiveAndEnabled() && ScreenCentre(*current, at) &&
            IsUnder(current->gameObject(), *scope->gameObject())) {
            float best = 0;
            for (Selectable* s : candidates) {
                Vector2 c;
                if (!ScreenCentre(*s, c)) continue;
                const float d = (c - at).Length();
                if (!nearest || d < best) {
                    nearest = s;
                    best = d;
                }
            }
        }
        Select(nearest);
        current = nearest;
        // Enter meant for the control that went away presses nothing else.
        if (submit && !tab && !arrow) return;
    }
    InputField* field = FocusedField(candidates);
    // Reads the flag of the previous step, so it has to stand before the line that overwrites it.
    const bool editing = field || n.fieldWasFocused;
    n.fieldWasFocused = field != nullptr;
    if (candidates.empty()) return;
    // While a field is edited its keys are its own; Tab leaves it.
    if (editing && !tab) return;

    if (tab) {
        if (field) field->DeactivateInputField();
        // The flag was just set for the field being left; kept, it would make the next step
        // swallow an arrow or Enter.
        n.fieldWasFocused = false;
        const int count = int(candidates.size());
        Selectable* from = field ? static_cast<Selectable*>(field) : current;
        int at = -1;
        if (from)
            at = int(std::find(candidates.begin(), candidates.end(), from) - candidates.begin());
        if (at >= count) at = -1;
        // Adding count - 1 steps back without going negative. With 4 candidates, Tab from 3 gives
        // 0 and Shift+Tab from 0 gives (0 + 3) % 4 = 3; with no starting point they give 0 and 3.
        int next = at < 0 ? (shift ? count - 1 : 0) : (at + (shift ? count - 1 : 1)) % count;
        Select(candidates[size_t(next)]);
        return;
    }
    if (arrow) {
        if (!current) {
            Select(candidates.front());
            return;
        }
        // A slider takes the arrows along its own axis.
        if (auto* slider = dynamic_cast<Slider*>(current)) {
            const bool vertical = slider->direction == SliderDirection::BottomToTop ||
                                  slider->direction == SliderDirection::TopToBottom;
            const bool along =
                vertical ? (*arrow == NavDirection::Up || *arrow == NavDirection::Down)
                         : (*arrow == NavDirection::Left || *arrow == NavDirection::Right);
            if (along) {
                // Up and Right raise the value unless the slider runs the other way: on a
                // TopToBottom slider Down starts as -1 and is flipped to +1.
                int sign = (*arrow == NavDirection::Up || *arrow == NavDirection::Right) ? 1 : -1;
                if (slider->direction == SliderDirection::RightToLeft ||
                    slider->direction == SliderDirection::TopToBottom)
                    sign = -sign;
                const float step =
                    slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) * 0.1f;
                slider->SetValue(slider->value() + float(sign) * step);
                return;
            }
        }
        if (Selectable* next = Neighbour(*current, *arrow, candidates)) Select(next);
        return;
    }
    if (submit && current) current->OnSubmit();
}

}  // namespace engine
