/*
 * Checks that the time scale slows or stops the scaled clock while the unscaled one runs on.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Time, ScaleAffectsOnlyScaledClock) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::Advance(0.1f);
    Time::Advance(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Two steps of 0.1 at scale 0.5.
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetTimeScale(0);
    Time::Advance(1);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    Time::Reset();
}
