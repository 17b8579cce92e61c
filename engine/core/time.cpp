/*
 * Steps or resets the static clocks; a negative frame length counts as zero.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Advance(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    // A 0.02 second frame at scale 0.5 gives 0.01.
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

}  // namespace engine
