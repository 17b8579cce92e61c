#include "engine/platform/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace engine {

namespace {
int count = 0;
bool headlessRun = false;
}  // namespace

bool SdlRuntime::Acquire(bool headless, std::string& error) {
    if (count > 0) {
        ++count;
        return true;
    }
    if (headless) {
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Touch and mouse stay separate devices: touches are read as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("no usable display: SDL video could not start (") + SDL_GetError() +
                "); run with --headless for a run without a window";
        return false;
    }
    if (!headless) {
        // With no display server SDL quietly falls back to a driver that shows nothing. Its
        // GL "swap" never finishes a frame, so the GL driver keeps every frame's commands (the
        // run grew by gigabytes) and vsync never waits (full CPU). A window run needs a real
        // display; a driver asked for by name is the user's choice.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string name = driver ? driver : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
            SDL_Quit();
            error = "no usable display (DISPLAY and WAYLAND_DISPLAY name no display server); "
                    "run with --headless for a run without a window";
            return false;
        }
    }
    // Audio is optional: a machine without a sound device still runs (the mixer reports it).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("SDL audio could not start: %s", SDL_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("SDL_image could not start PNG support: ") + IMG_GetError();
        SDL_Quit();
        return false;
    }
    headlessRun = headless;
    count = 1;
    return true;
}

void SdlRuntime::Release() {
    if (count == 0) return;
    if (--count == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlRuntime::up() {
    return count > 0;
}
bool SdlRuntime::headless() {
    return headlessRun;
}

}  // namespace engine
