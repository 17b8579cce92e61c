// MobileInput: the emulated keyboard-and-mouse state that gameplay and dialogue read.
// Writers (the on-screen controls and, on any device with one, the real keyboard) set keys and
// the pointer; Commit(), once per frame, turns what they set into the stable state readers see
// for that frame. Three writer sets keep the writers apart: a key held by two of them stays held
// until both let go.
#pragma once

#include <array>
#include <set>

namespace game {

// The emulated key codes (values of the classic desktop key table).
enum class KeyCode : int {
    Space = 32,
    A = 97,
    D = 100,
    S = 115,
    W = 119,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

class MobileInput {
public:
    using Vector3 = std::array<float, 3>;

    // Readers.
    static bool GetKey(KeyCode key) { return held.contains(key); }
    static bool GetKeyDown(KeyCode key) { return held.contains(key) && !heldPrevious.contains(key); }
    static bool GetKeyUp(KeyCode key) { return !held.contains(key) && heldPrevious.contains(key); }
    static bool GetMouseButton(int button) { return button == 0 && mouseDown; }
    static bool GetMouseButtonDown(int button) {
        return button == 0 && mouseDown && !mouseDownPrevious;
    }
    static bool GetMouseButtonUp(int button) {
        return button == 0 && !mouseDown && mouseDownPrevious;
    }
    // Screen pixels, origin bottom-left; z is carried through unchanged.
    static Vector3 mousePosition() { return mousePositionValue; }

    // Writers.
    static void SetKey(KeyCode key, bool down) { Set(ButtonHeld, key, down); }
    static void SetEmulatedKey(KeyCode key, bool down) { Set(EmulatedHeld, key, down); }
    // The real keyboard's keys (desktops, or a phone with a keyboard attached).
    static void SetKeyboardKey(KeyCode key, bool down) { Set(KeyboardHeld, key, down); }
    static void SetMouse(Vector3 position, bool down) {
        mousePositionValue = position;
        mouseDown = down;
    }
    static void Commit();

    // Back to the start-up state; for tests and tools that run several sessions in one process.
    static void ResetForTests();

private:
    static void Set(std::set<KeyCode>& target, KeyCode key, bool down) {
        if (down) {
            target.insert(key);
        } else {
            target.erase(key);
        }
    }

    static inline Vector3 mousePositionValue{0, 0, 0};
    static inline bool mouseDown = false;
    static inline bool mouseDownPrevious = false;
    static inline std::set<KeyCode> ButtonHeld;
    static inline std::set<KeyCode> EmulatedHeld;
    static inline std::set<KeyCode> KeyboardHeld;
    static inline std::set<KeyCode> held;
    static inline std::set<KeyCode> heldPrevious;
};

}  // namespace game
