/*
 * Answers display questions from one process-wide state, trying sources in a fixed order: an
 * override if one is set, then the attached window, then emulated values. Size and full-screen
 * mode have no override step, so a display override changes the reported modes but not width() or
 * height(). SetResolution makes the same split, passing the request to the window or writing the
 * emulated fields that later reads return.
 */
#include "engine/platform/screen.h"

#include "engine/services/log.h"

namespace engine {

namespace {

// The window pointer is borrowed: nothing here deletes it, so a window has to be detached before
// it is destroyed.
struct ScreenState {
    Window* window = nullptr;
    int emulatedWidth = 1920;
    int emulatedHeight = 1080;
    FullScreenMode emulatedMode = FullScreenMode::Windowed;
    std::optional<PixelRect> safeArea;
    std::optional<DisplayOverride> display;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    auto& s = State();
    return s.window ? s.window->width() : s.emulatedWidth;
}

int Screen::height() {
    auto& s = State();
    return s.window ? s.window->height() : s.emulatedHeight;
}

PixelRect Screen::safeArea() {
    auto& s = State();
    if (s.safeArea) return *s.safeArea;
    // Worked out at call time, so without an override the area follows a resize: after
    // SetResolution to 1280 x 720 on the emulated screen it is {0, 0, 1280, 720}.
    return PixelRect{0, 0, width(), height()};
}

void Screen::SetSafeAreaOverride(std::optional<PixelRect> area) {
    State().safeArea = area;
}

std::vector<DisplayMode> Screen::resolutions() {
    auto& s = State();
    if (s.display) return s.display->modes;
    if (s.window) return s.window->displayModes();
    return {DisplayMode{s.emulatedWidth, s.emulatedHeight, 60}};
}

DisplayMode Screen::currentResolution() {
    auto& s = State();
    if (s.display) return s.display->current;
    if (s.window) return s.window->currentDisplayMode();
    return DisplayMode{s.emulatedWidth, s.emulatedHeight, 60};
}

std::string Screen::currentDisplayName() {
    auto& s = State();
    if (s.display) return s.display->name;
    if (s.window) return s.window->displayName();
    return "Emulated display";
}

int Screen::displayCount() {
    auto& s = State();
    if (s.display) return s.display->displayCount;
    if (s.window) return s.window->displayCount();
    return 1;
}

FullScreenMode Screen::fullScreenMode() {
    auto& s = State();
    return s.window ? s.window->fullScreenMode() : s.emulatedMode;
}

void Screen::SetFullScreenMode(FullScreenMode mode) {
    SetResolution(width(), height(), mode);
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    auto& s = State();
    if (width <= 0 || height <= 0) {
        Log::Error("Screen.SetResolution: size must be positive, got " + std::to_string(width) +
                   "x" + std::to_string(height));
        return;
    }
    if (!s.window) {
        s.emulatedWidth = width;
        s.emulatedHeight = height;
        s.emulatedMode = mode;
        return;
    }
    std::string error;
    if (!s.window->SetResolution(width, height, mode, error)) {
        Log::Error("Screen.SetResolution: " + error);
    }
}

void Screen::Attach(Window* window) {
    State().window = window;
}

void Screen::Detach(Window* window) {
    // A window already replaced by a later Attach can detach late without removing its successor.
    if (State().window == window) State().window = nullptr;
}

void Screen::SetDisplayOverride(std::optional<DisplayOverride> facts) {
    State().display = std::move(facts);
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
