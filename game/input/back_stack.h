// BackStack: who takes the back action (Escape on a keyboard, the device's back button). A
// screen that may be closed pushes a handler while it is open; a back press goes to the newest
// handler only and is consumed there. A press no screen takes goes to the fallback (the pause
// menu installs itself as that), so an Escape that closes a screen never also opens the pause
// menu. BackKeyReader turns Escape key presses into back presses, once per frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class BackStack {
  public:
    // Returns an id for Remove.
    static int Push(std::function<void()> onBack);
    // Removes a handler (an unknown or 0 id is ignored).
    static void Remove(int id);
    static bool Empty() { return handlers_.empty(); }
    // The newest handler takes the press (true), or else the fallback (false; also false
    // with no fallback).
    static bool PressBack();
    // Called with back presses no screen took; empty for none.
    static void SetFallback(std::function<void()> fallback) { fallback_ = std::move(fallback); }

    static void ResetForTests();

  private:
    struct Entry {
        int id;
        std::function<void()> onBack;
    };
    static inline std::vector<Entry> handlers_;
    static inline std::function<void()> fallback_;
    static inline int nextId_ = 1;
};

class BackKeyReader : public engine::Component {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<BackKeyReader>&) {}

  protected:
    void Update() override;
};

}  // namespace game
