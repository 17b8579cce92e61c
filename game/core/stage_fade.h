// StageFade: the port through which modules above the stage (the map's room buttons) ask the
// stage to fade to black before a room change. The stage installs fadeToBlack(duration,
// onComplete) while it exists and clears it when it goes; with none installed, callers go on at
// once.
#pragma once

#include <functional>

namespace game {

struct StageFade {
    static inline std::function<void(float duration, std::function<void()> onComplete)>
        fadeToBlack;

    // Fades when a stage is installed, then runs onComplete; runs it at once otherwise.
    static void FadeToBlack(float duration, std::function<void()> onComplete) {
        if (fadeToBlack)
            fadeToBlack(duration, std::move(onComplete));
        else if (onComplete)
            onComplete();
    }
};

}  // namespace game
