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
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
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
