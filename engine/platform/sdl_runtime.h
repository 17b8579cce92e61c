// SdlRuntime: brings SDL (video, audio, events), SDL_image and the chosen drivers up and down.
// Headless runs pick SDL's dummy video and audio drivers unless SDL_VIDEODRIVER or
// SDL_AUDIODRIVER say otherwise (tests may choose the disk audio driver). Counted, so a test
// fixture and a runner can both hold it.
#pragma once

#include <string>

namespace engine {

class SdlRuntime {
  public:
    static bool Acquire(bool headless, std::string& error);
    static void Release();
    static bool up();
    static bool headless();
};

}  // namespace engine
