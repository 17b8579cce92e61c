#include "engine/platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/services/application.h"

namespace engine {

// The named keys are SDL key codes, so SDL events convert by a cast.
static_assert(std::int32_t(Key::Space) == SDLK_SPACE && std::int32_t(Key::Return) == SDLK_RETURN);
static_assert(std::int32_t(Key::Escape) == SDLK_ESCAPE && std::int32_t(Key::Tab) == SDLK_TAB);
static_assert(std::int32_t(Key::Backspace) == SDLK_BACKSPACE &&
              std::int32_t(Key::Delete) == SDLK_DELETE);
static_assert(std::int32_t(Key::A) == SDLK_a && std::int32_t(Key::Z) == SDLK_z);
static_assert(std::int32_t(Key::Num0) == SDLK_0 && std::int32_t(Key::Num9) == SDLK_9);
static_assert(std::int32_t(Key::Left) == SDLK_LEFT && std::int32_t(Key::Right) == SDLK_RIGHT);
static_assert(std::int32_t(Key::Up) == SDLK_UP && std::int32_t(Key::Down) == SDLK_DOWN);
static_assert(std::int32_t(Key::Home) == SDLK_HOME && std::int32_t(Key::End) == SDLK_END);
static_assert(std::int32_t(Key::LeftShift) == SDLK_LSHIFT &&
              std::int32_t(Key::RightShift) == SDLK_RSHIFT);
static_assert(std::int32_t(Key::LeftCtrl) == SDLK_LCTRL &&
              std::int32_t(Key::RightCtrl) == SDLK_RCTRL);
static_assert(std::int32_t(Key::LeftAlt) == SDLK_LALT && std::int32_t(Key::RightAlt) == SDLK_RALT);

namespace {

// One queued change, in window pixels from the top-left corner.
struct QueuedEvent {
    enum class Type { Key, MouseMove, MouseButton, Wheel, Touch, Text, Quit };
    Type type = Type::Quit;
    Key key = Key::Unknown;
    bool down = false;
    bool repeat = false;
    int button = 0;
    float x = 0;
    float y = 0;
    // Touch source: SDL finger ids and injected ids live in separate ranges.
    std::int64_t finger = 0;
    bool injectedFinger = false;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
};

struct TouchRecord {
    std::int64_t source = 0;
    bool injected = false;
    Touch touch;
    // An end seen in the frame the touch began; shown on the next frame so Began is not lost.
    std::optional<TouchPhase> pendingEnd;
};

constexpr int kMouseButtons = 5;

struct InputState {
    std::unordered_set<std::int32_t> held, pressed, released;
    std::vector<Key> keyPresses;
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    ScreenPoint mouse;
    ScreenPoint wheel;
    std::vector<TouchRecord> touchRecords;
    std::vector<Touch> touches;
    std::string text;
    bool textActive = false;
    bool quit = false;
    std::optional<bool> touchOverride;
    bool pollSdl = true;
    std::vector<QueuedEvent> queue;
    int screenWidth = 0;
    int screenHeight = 0;
};

InputState& S() {
    static InputState state;
    return state;
}

bool SdlVideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

int MouseIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return 4;
    }
}

// SDL reports mouse positions in window points; the screen is measured in drawable pixels.
void WindowScale(Uint32 windowId, float& sx, float& sy, int& pw, int& ph) {
    sx = sy = 1;
    pw = ph = 0;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer) {
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
    } else {
        pw = ww;
        ph = wh;
    }
    if (ww > 0 && wh > 0) {
        sx = float(pw) / float(ww);
        sy = float(ph) / float(wh);
    }
}

ScreenPoint ToScreen(float x, float y) {
    return ScreenPoint{x, float(S().screenHeight) - y};
}

int LowestFreeFingerId(int wanted) {
    auto& s = S();
    auto used = [&](int id) {
        return std::any_of(s.touchRecords.begin(), s.touchRecords.end(),
                           [&](const TouchRecord& r) { return r.touch.fingerId == id; });
    };
    if (wanted >= 0 && !used(wanted)) return wanted;
    int id = 0;
    while (used(id)) ++id;
    return id;
}

void ApplyTouch(const QueuedEvent& e) {
    auto& s = S();
    auto it = std::find_if(s.touchRecords.begin(), s.touchRecords.end(), [&](const TouchRecord& r) {
        return r.source == e.finger && r.injected == e.injectedFinger &&
               r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled &&
               !r.pendingEnd;
    });
    ScreenPoint p = ToScreen(e.x, e.y);
    if (e.phase == TouchPhase::Began) {
        s.mouse = p;  // the pointer follows the latest touch, as on touch devices
        if (it != s.touchRecords.end()) {
            // A second down for a finger already down: treat it as movement.
            QueuedEvent move = e;
            move.phase = TouchPhase::Moved;
            ApplyTouch(move);
            return;
        }
        TouchRecord record;
        record.source = e.finger;
        record.injected = e.injectedFinger;
        record.touch.fingerId = LowestFreeFingerId(e.injectedFinger ? int(e.finger) : -1);
        record.touch.position = p;
        record.touch.phase = TouchPhase::Began;
        s.touchRecords.push_back(record);
        return;
    }
    if (it == s.touchRecords.end()) return;  // movement or end of a touch never seen
    s.mouse = p;
    Touch& t = it->touch;
    t.deltaPosition.x += p.x - t.position.x;
    t.deltaPosition.y += p.y - t.position.y;
    t.position = p;
    if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        return;
    }
    if (t.phase == TouchPhase::Began) {
        it->pendingEnd = e.phase;
    } else {
        t.phase = e.phase;
    }
}

void Apply(const QueuedEvent& e) {
    auto& s = S();
    switch (e.type) {
        case QueuedEvent::Type::Key: {
            auto code = std::int32_t(e.key);
            if (e.down) {
                s.keyPresses.push_back(e.key);
                if (!e.repeat && !s.held.contains(code)) s.pressed.insert(code);
                s.held.insert(code);
            } else if (s.held.contains(code)) {
                s.held.erase(code);
                s.released.insert(code);
            }
            break;
        }
        case QueuedEvent::Type::MouseMove:
            s.mouse = ToScreen(e.x, e.y);
            break;
        case QueuedEvent::Type::MouseButton: {
            s.mouse = ToScreen(e.x, e.y);
            if (e.button < 0 || e.button >= kMouseButtons) break;
            auto b = std::size_t(e.button);
            if (e.down) {
                if (!s.mouseHeld[b]) s.mouseDown[b] = true;
                s.mouseHeld[b] = true;
            } else if (s.mouseHeld[b]) {
                s.mouseHeld[b] = false;
                s.mouseUp[b] = true;
            }
            break;
        }
        case QueuedEvent::Type::Wheel:
            s.wheel.x += e.x;
            s.wheel.y += e.y;
            break;
        case QueuedEvent::Type::Touch:
            ApplyTouch(e);
            break;
        case QueuedEvent::Type::Text:
            s.text += e.text;
            break;
        case QueuedEvent::Type::Quit:
            s.quit = true;
            break;
    }
}

void AgeFrame() {
    auto& s = S();
    s.pressed.clear();
    s.released.clear();
    s.keyPresses.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.wheel = {};
    s.text.clear();
    std::erase_if(s.touchRecords, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : s.touchRecords) {
        r.touch.deltaPosition = {};
        if (r.pendingEnd) {
            r.touch.phase = *r.pendingEnd;
            r.pendingEnd.reset();
        } else {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
}

}  // namespace

bool Input::GetKey(Key key) {
    return S().held.contains(std::int32_t(key));
}
bool Input::GetKeyDown(Key key) {
    return S().pressed.contains(std::int32_t(key));
}
bool Input::GetKeyUp(Key key) {
    return S().released.contains(std::int32_t(key));
}
bool Input::anyKey() {
    auto& s = S();
    return !s.held.empty() ||
           std::find(s.mouseHeld.begin(), s.mouseHeld.end(), true) != s.mouseHeld.end();
}
bool Input::anyKeyDown() {
    auto& s = S();
    return !s.pressed.empty() ||
           std::find(s.mouseDown.begin(), s.mouseDown.end(), true) != s.mouseDown.end();
}
const std::vector<Key>& Input::keyPressesThisFrame() {
    return S().keyPresses;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseHeld[std::size_t(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseDown[std::size_t(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseUp[std::size_t(button)];
}
ScreenPoint Input::mousePosition() {
    return S().mouse;
}
ScreenPoint Input::mouseScrollDelta() {
    return S().wheel;
}

int Input::touchCount() {
    return int(S().touches.size());
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || std::size_t(index) >= t.size()) return Touch{};
    return t[std::size_t(index)];
}

bool Input::touchSupported() {
    auto& s = S();
    if (s.touchOverride) return *s.touchOverride;
    return SdlVideoUp() && SDL_GetNumTouchDevices() > 0;
}
void Input::SetTouchSupported(bool supported) {
    S().touchOverride = supported;
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::StartTextInput() {
    S().textActive = true;
    if (SdlVideoUp()) SDL_StartTextInput();
}
void Input::StopTextInput() {
    S().textActive = false;
    if (SdlVideoUp()) SDL_StopTextInput();
}
bool Input::textInputActive() {
    return S().textActive;
}

bool Input::quitRequested() {
    return S().quit;
}
void Input::ClearQuitRequest() {
    S().quit = false;
}

void Input::SetPollSdl(bool poll) {
    S().pollSdl = poll;
}

void Input::Update(int screenWidth, int screenHeight) {
    auto& s = S();
    s.screenWidth = screenWidth;
    s.screenHeight = screenHeight;
    AgeFrame();
    if (s.pollSdl && SdlVideoUp()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) QueueSdlEvent(event);
    }
    std::vector<QueuedEvent> queue;
    queue.swap(s.queue);
    for (const QueuedEvent& e : queue) Apply(e);
    s.touches.clear();
    for (const TouchRecord& r : s.touchRecords) s.touches.push_back(r.touch);
}

void Input::QueueSdlEvent(const SDL_Event& event) {
    auto& s = S();
    QueuedEvent e;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = QueuedEvent::Type::Key;
            e.key = Key(event.key.keysym.sym);
            e.down = event.type == SDL_KEYDOWN;
            e.repeat = event.key.repeat != 0;
            break;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            float sx, sy;
            int pw, ph;
            WindowScale(event.motion.windowID, sx, sy, pw, ph);
            e.type = QueuedEvent::Type::MouseMove;
            e.x = float(event.motion.x) * sx;
            e.y = float(event.motion.y) * sy;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            float sx, sy;
            int pw, ph;
            WindowScale(event.button.windowID, sx, sy, pw, ph);
            e.type = QueuedEvent::Type::MouseButton;
            e.button = MouseIndex(event.button.button);
            e.down = event.type == SDL_MOUSEBUTTONDOWN;
            e.x = float(event.button.x) * sx;
            e.y = float(event.button.y) * sy;
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.type = QueuedEvent::Type::Wheel;
            e.x = event.wheel.preciseX * flip;
            e.y = event.wheel.preciseY * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            float sx, sy;
            int pw, ph;
            WindowScale(event.tfinger.windowID, sx, sy, pw, ph);
            if (pw <= 0 || ph <= 0) {
                // No window named (or headless): fingers span the screen of the last frame.
                pw = s.screenWidth;
                ph = s.screenHeight;
            }
            e.type = QueuedEvent::Type::Touch;
            e.finger = std::int64_t(event.tfinger.fingerId);
            e.x = event.tfinger.x * float(pw);
            e.y = event.tfinger.y * float(ph);
            e.phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
            break;
        }
        case SDL_TEXTINPUT:
            e.type = QueuedEvent::Type::Text;
            e.text = event.text.text;
            break;
        case SDL_QUIT:
            e.type = QueuedEvent::Type::Quit;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            // The app may be stopped before the next frame: state is written now.
            Application::EnteringBackground();
            return;
        default:
            return;
    }
    s.queue.push_back(std::move(e));
}

void Input::InjectKey(Key key, bool down) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Key;
    e.key = key;
    e.down = down;
    S().queue.push_back(std::move(e));
}

void Input::InjectMouseMove(float x, float y) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::MouseMove;
    e.x = x;
    e.y = y;
    S().queue.push_back(std::move(e));
}

void Input::InjectMouseButton(int button, bool down, float x, float y) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::MouseButton;
    e.button = button;
    e.down = down;
    e.x = x;
    e.y = y;
    S().queue.push_back(std::move(e));
}

void Input::InjectMouseWheel(float dx, float dy) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Wheel;
    e.x = dx;
    e.y = dy;
    S().queue.push_back(std::move(e));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Touch;
    e.finger = fingerId;
    e.injectedFinger = true;
    e.phase = phase;
    e.x = x;
    e.y = y;
    S().queue.push_back(std::move(e));
}

void Input::InjectText(std::string_view utf8) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Text;
    e.text = std::string(utf8);
    S().queue.push_back(std::move(e));
}

std::optional<Key> Input::KeyFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string text(name);
    if (text.size() == 1) {
        unsigned char c = static_cast<unsigned char>(text[0]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        if (c < 0x80) return Key(c);
    }
    SDL_Keycode code = SDL_GetKeyFromName(text.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return Key(code);
}

std::string Input::KeyName(Key key) {
    return SDL_GetKeyName(SDL_Keycode(key));
}

void Input::Reset() {
    bool poll = S().pollSdl;
    S() = InputState{};
    S().pollSdl = poll;
}

}  // namespace engine
