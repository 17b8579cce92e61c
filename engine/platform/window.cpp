/*
 * Opens a desktop window, or an offscreen renderer when headless, and changes its size and
 * full-screen mode. A null window_ marks the headless case, and methods that touch the SDL window
 * check for it. Size queries go to the renderer, so they work in both cases. Create and
 * SetResolution report failure through `error`, and mode_ changes only once a switch has
 * succeeded.
 */
#include "engine/platform/window.h"

#include <SDL.h>

namespace engine {

namespace {

Uint32 SdlFullScreenFlags(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen:
            return SDL_WINDOW_FULLSCREEN;
        case FullScreenMode::FullScreenWindow:
            return SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Windowed and maximized are both plain windows to SDL's full-screen call; maximizing is a
        // separate step in Create and SetResolution.
        default:
            return 0;
    }
}

DisplayMode FromSdl(const SDL_DisplayMode& mode) {
    return DisplayMode{mode.w, mode.h, float(mode.refresh_rate)};
}

}  // namespace

// Takes ownership of `window`, which the destructor destroys; null is valid and means headless.
Window::Window(SDL_Window* window, std::unique_ptr<Renderer> renderer, FullScreenMode mode)
    : window_(window), renderer_(std::move(renderer)), mode_(mode) {}

Window::~Window() {
    // The renderer draws into the window, so it must go first; left to member destruction, it
    // would outlive the window.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (settings.width <= 0 || settings.height <= 0) {
        error = "window size must be positive, got " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height);
        return nullptr;
    }
    if (settings.headless) {
        auto renderer = Renderer::CreateOffscreen(settings.width, settings.height, error);
        if (!renderer) return nullptr;
        return std::unique_ptr<Window>(
            new Window(nullptr, std::move(renderer), settings.fullScreenMode));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   SdlFullScreenFlags(settings.fullScreenMode);
    if (settings.fullScreenMode == FullScreenMode::MaximizedWindow) flags |= SDL_WINDOW_MAXIMIZED;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        error = std::string("no usable display: cannot open a window (") + SDL_GetError() +
                "); run with --headless for a run without a window";
        return nullptr;
    }
    auto renderer = Renderer::CreateForWindow(window, settings.vsync, error);
    if (!renderer) {
        // No Window object owns the handle yet, so it has to be destroyed by hand here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<Window>(
        new Window(window, std::move(renderer), settings.fullScreenMode));
}

int Window::width() const {
    return renderer_->width();
}
int Window::height() const {
    return renderer_->height();
}

bool Window::SetResolution(int width, int height, FullScreenMode mode, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "resolution must be positive, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return false;
    }
    if (!window_) {
        // An offscreen target that already has the right size is kept. When resizing fails, mode_
        // keeps its old value.
        if ((width != renderer_->width() || height != renderer_->height()) &&
            !renderer_->ResizeOffscreen(width, height, error)) {
            return false;
        }
        mode_ = mode;
        return true;
    }
    if (mode == FullScreenMode::ExclusiveFullScreen) {
        // The zero refresh rate and unknown format state no preference, so the match goes by size.
        // The mode is set before the switch below because SDL applies it on entering exclusive
        // full screen. If no mode fits, the one the window already has stays in use.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(DisplayIndex(), &wanted, &closest)) {
            SDL_SetWindowDisplayMode(window_, &closest);
        }
    }
    if (SDL_SetWindowFullscreen(window_, SdlFullScreenFlags(mode)) != 0) {
        error = std::string("cannot change the full-screen mode: ") + SDL_GetError();
        return false;
    }
    // Only these modes use the requested size directly. FullScreenWindow takes the desktop's size,
    // so width and height have no effect there.
    if (mode == FullScreenMode::Windowed || mode == FullScreenMode::MaximizedWindow) {
        // The order matters: a maximized window is restored first so that the new size applies to
        // its normal state, and maximizing comes last so that it returns to that size later.
        SDL_RestoreWindow(window_);
        SDL_SetWindowSize(window_, width, height);
        if (mode == FullScreenMode::MaximizedWindow) SDL_MaximizeWindow(window_);
    }
    mode_ = mode;
    return true;
}

// Falls back to display 0 when headless or when SDL cannot tell, so callers get an index they can
// pass on.
int Window::DisplayIndex() const {
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    return index < 0 ? 0 : index;
}

std::vector<DisplayMode> Window::displayModes() const {
    std::vector<DisplayMode> modes;
    int display = DisplayIndex();
    // On failure the count is negative, so the loop does not run and the list stays empty.
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) {
            DisplayMode converted = FromSdl(mode);
            // SDL lists one entry per pixel format; the game cares about size and rate.
            if (modes.empty() || !(modes.back() == converted)) modes.push_back(converted);
        }
    }
    return modes;
}

DisplayMode Window::currentDisplayMode() const {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) return FromSdl(mode);
    // Without a mode from SDL, the renderer's own size is reported, with 0 for the unknown refresh
    // rate.
    return DisplayMode{width(), height(), 0};
}

std::string Window::displayName() const {
    const char* name = SDL_GetDisplayName(DisplayIndex());
    // SDL gives null on failure, and a std::string must not be built from null.
    return name ? name : "";
}

int Window::displayCount() const {
    int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count;
}

}  // namespace engine
