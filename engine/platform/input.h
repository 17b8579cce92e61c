// Input: the raw keyboard, mouse, touch and text state for one frame. SDL events and injected
// events (tests, input scripts) go into one queue; Update(), once per frame in the input-poll
// phase, turns the queue into the state every reader sees for that frame.
//
// Positions are screen pixels with the origin at the bottom-left corner, y up (the convention
// the game's screen-space code uses). Injection and input scripts take window pixels from the
// top-left corner and convert.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/geometry.h"

union SDL_Event;

namespace engine {

// Key codes are SDL key codes; the named ones are those the game and the tools use. Any other
// key is reachable through Input::KeyFromName (SDL key names such as "Space", "Escape",
// "Left", "F5").
enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Right = 0x4000004F,
    Left = 0x40000050,
    Down = 0x40000051,
    Up = 0x40000052,
    Home = 0x4000004A,
    End = 0x4000004D,
    PageUp = 0x4000004B,
    PageDown = 0x4000004E,
    KeypadEnter = 0x40000058,
    LeftCtrl = 0x400000E0,
    LeftShift = 0x400000E1,
    LeftAlt = 0x400000E2,
    RightCtrl = 0x400000E4,
    RightShift = 0x400000E5,
    RightAlt = 0x400000E6,
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small, stable while the finger is down: the lowest id not in use when it began.
    int fingerId = 0;
    ScreenPoint position;
    // Movement since the previous frame.
    ScreenPoint deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // --- Readers (state of the current frame) ---
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();
    static bool anyKeyDown();
    // Every key-down of this frame in order, including auto-repeats (for text editing).
    static const std::vector<Key>& keyPressesThisFrame();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static ScreenPoint mousePosition();
    // Wheel movement this frame (x right, y away from the user).
    static ScreenPoint mouseScrollDelta();

    static int touchCount();
    static const std::vector<Touch>& touches();
    static Touch GetTouch(int index);
    // True on touch devices, or when forced (--mobile).
    static bool touchSupported();
    static void SetTouchSupported(bool supported);

    // Text typed this frame (UTF-8), from SDL_TEXTINPUT or injection.
    static const std::string& inputString();
    // Starts and stops text input; on touch devices this shows and hides the on-screen
    // keyboard.
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // The window's close button or a quit event was seen.
    static bool quitRequested();
    static void ClearQuitRequest();

    // --- Frame step (the input-poll phase) ---
    // Ages the previous frame's edges and touches, drains SDL's event queue (when SDL video
    // is up) and applies every queued event. `screenHeight` converts y to y-up.
    static void Update(int screenWidth, int screenHeight);
    // Feeds one SDL event into the queue (Update drains SDL itself; this is for callers that
    // own the event loop).
    static void QueueSdlEvent(const SDL_Event& event);
    // Whether Update polls SDL's event queue (off in tests that drive input only by
    // injection; on by default).
    static void SetPollSdl(bool poll);

    // --- Injection (applied at the next Update). Positions: window pixels, top-left. ---
    static void InjectKey(Key key, bool down);
    static void InjectMouseMove(float x, float y);
    static void InjectMouseButton(int button, bool down, float x, float y);
    static void InjectMouseWheel(float dx, float dy);
    static void InjectTouch(int fingerId, TouchPhase phase, float x, float y);
    static void InjectText(std::string_view utf8);

    // "Space", "Escape", "Left", "a", ... as SDL names them; empty for an unknown name.
    static std::optional<Key> KeyFromName(std::string_view name);
    static std::string KeyName(Key key);

    // Back to no keys, no touches, mouse at (0, 0), empty queue.
    static void Reset();
};

}  // namespace engine
