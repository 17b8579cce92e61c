// KeyNavigation: drives menus with the keyboard alone. A screen opts in with a
// KeyNavigationScope component on its root; while the topmost open scope (the last drawn one
// that is active, takes input and shows) has interactable selectables a pointer could reach,
// the arrow keys move a selection among them (to the nearest one in the pressed direction),
// Tab / Shift+Tab step through them in reading order, and Enter (or keypad Enter) submits the
// selected one. Nothing is selected until the first navigation key, and any mouse movement,
// mouse press or touch hides the selection again, so pointer play is unchanged. The keys are
// only read, never taken away from other readers, and a focused input field keeps its own
// editing keys (only Tab leaves it).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

class Selectable;

// Marks a subtree as a keyboard-navigable screen (a menu, a dialog box).
class KeyNavigationScope : public Component {
  public:
    static void DescribeFields(ComponentTypeBuilder<KeyNavigationScope>&) {}
    // Adds the scope to the object unless it has one.
    static KeyNavigationScope* Ensure(GameObject& object);
};

enum class NavDirection { Up, Right, Down, Left };

class KeyNavigation {
  public:
    // One frame of keyboard navigation (EventSystem::Process calls it after the pointers).
    static void Process();
    // The keyboard selection, or null while hidden.
    static Selectable* selected();
    // Hides the selection (the next navigation key starts again).
    static void Clear();
    // Forgets everything (a new engine, a new test).
    static void Reset();

    // The topmost open scope, or null.
    static KeyNavigationScope* ActiveScope();
    // What the keys move among now, in reading order (top row first, then left to right).
    static std::vector<Selectable*> Candidates();
    // The candidate nearest to `from` in a direction (null when none lies that way).
    static Selectable* Neighbour(const Selectable& from, NavDirection direction,
                                 const std::vector<Selectable*>& candidates);
    // A selectable's centre in screen pixels (y up), when it has been laid out.
    static bool ScreenCentre(const Selectable& s, Vector2& centre);
};

}  // namespace engine
