#include <algorithm>

#include "tests/engine/tween/tween_clock.h"

namespace engine::testing {
namespace {

class PunchTest : public TweenTest {
  protected:
    Tween PunchOf(Vector3& v, Vector3 punch, float duration, int vibrato, float elasticity) {
        return tweens.Punch(
            &v, [&v] { return v; }, [&v](const Vector3& p) { v = p; }, punch, duration, vibrato,
            elasticity);
    }
};

TEST_F(PunchTest, SwingsShrinkAndAlternateThenEndExactlyOnTheStart) {
    // vibrato 4 over 1 s: four swings lasting 0.1, 0.2, 0.3 and 0.4 s; each reaches its offset
    // at its end: the punch, back by strength 0.75 scaled by elasticity, forward 0.5, then 0.
    struct Case {
        float elasticity;
        float x[4];  // x at 0.1, 0.3, 0.6 and 1.0 s, starting from 2
    };
    const Case cases[] = {
        {1, {3, 1.25f, 2.5f, 2}}, {0.5f, {3, 1.625f, 2.5f, 2}}, {0, {3, 2, 2.5f, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elasticity);
        tweens.Clear();
        Time::Reset();
        Vector3 v{2, 3, 4};
        Tween t = PunchOf(v, {1, 0, 0}, 1, 4, c.elasticity).SetEase(Ease::Linear);
        const int frames[4] = {1, 2, 3, 4};  // frames of 0.1 s between the samples
        for (int i = 0; i < 4; ++i) {
            Step(0.1f, frames[i]);
            EXPECT_NEAR(v.x, c.x[i], 1e-4) << i;
            EXPECT_EQ(v.y, 3);
            EXPECT_EQ(v.z, 4);
        }
        EXPECT_TRUE(t.IsComplete());
        EXPECT_EQ(v, (Vector3{2, 3, 4}));
    }
}

TEST_F(PunchTest, ShortScalePunchRisesOnceAndSettlesBack) {
    // A quarter-second pop: vibrato 10 gives two swings, out to the punch and back.
    Vector3 scale{1, 1, 1};
    Tween t = PunchOf(scale, {1.15f, 1.15f, 1}, 0.25f, 10, 1);
    float highest = 0, lowest = 10;
    for (int i = 0; i < 48; ++i) {
        Step(0.25f / 48);
        highest = std::max(highest, scale.x);
        lowest = std::min(lowest, scale.x);
        if (i == 15) {
            EXPECT_NEAR(scale.x, 2.15f, 1e-3);  // the first swing ends at 1/12 s
        }
    }
    EXPECT_NEAR(highest, 2.15f, 1e-3);
    EXPECT_GE(lowest, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(scale, (Vector3{1, 1, 1}));
}

TEST_F(PunchTest, OffsetsAreFromTheValueWhenThePunchStartsAndKillCompletingRestoresIt) {
    Vector3 position{0, 0, 0};
    Tween t = PunchOf(position, {0, 2, 0}, 1, 10, 1).SetDelay(0.5f);
    position = {5, 5, 5};
    Step(0.5f);
    Step(0.01f);  // inside the first, rising swing (1/55 s long)
    EXPECT_GT(position.y, 5);
    EXPECT_EQ(position.x, 5);
    t.Kill(true);
    EXPECT_EQ(position, (Vector3{5, 5, 5}));
}

}  // namespace
}  // namespace engine::testing
