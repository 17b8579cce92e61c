// Window: the surface the game is shown on and its renderer. A real SDL window (vsync on) in
// windowed runs; in headless runs an off-screen surface of the same size with SDL's software
// renderer, so size changes, full-screen modes and display queries behave alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/renderer.h"

struct SDL_Window;

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

struct DisplayMode {
    int width = 0;
    int height = 0;
    float refreshRate = 0;  // Hz; 0 when the display does not say

    bool operator==(const DisplayMode&) const = default;
};

struct WindowSettings {
    std::string title = "Nightcar";
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool vsync = true;
    FullScreenMode fullScreenMode = FullScreenMode::Windowed;
};

class Window {
  public:
    // Needs SdlRuntime up (video). Null with `error` on failure.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& renderer() { return *renderer_; }
    bool headless() const { return window_ == nullptr; }
    SDL_Window* sdlWindow() const { return window_; }

    // Drawable size in pixels.
    int width() const;
    int height() const;
    // Resizes the window (or the off-screen surface) and applies the full-screen mode.
    bool SetResolution(int width, int height, FullScreenMode mode, std::string& error);
    FullScreenMode fullScreenMode() const { return mode_; }

    // Facts about the display showing the window (display 0 when headless).
    std::vector<DisplayMode> displayModes() const;
    DisplayMode currentDisplayMode() const;
    std::string displayName() const;
    int displayCount() const;

  private:
    Window(SDL_Window* window, std::unique_ptr<Renderer> renderer, FullScreenMode mode);
    int DisplayIndex() const;

    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;
    FullScreenMode mode_;
};

}  // namespace engine
