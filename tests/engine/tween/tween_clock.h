// Test fixture for tweens: a fresh manager state and a fixed clock stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/services/log.h"
#include "engine/tween/tween.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        Time::Reset();
        tweens.Clear();
    }
    ~TweenTest() override {
        tweens.Clear();
        Time::Reset();
    }

    // One frame of dt real seconds: the clock advances, then the tweens.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Time::Advance(dt);
            tweens.Update();
        }
    }

    // A float tween on `value` (the target is the value's address).
    Tween Float(float& value, float end, float duration) {
        return tweens.To(
            &value, [&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    bool LoggedError(const std::string& text) const {
        for (const auto& line : log.texts(LogLevel::Error)) {
            if (line == text) return true;
        }
        return false;
    }

    TweenManager& tweens = TweenManager::Instance();
    LogCapture log;
};

}  // namespace engine::testing
