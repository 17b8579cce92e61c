// Particle bursts: lifetime on the fixed step, frame-rate independence, repeatable seeds,
// colour over life in the drawn output.
#include "engine/world/particle_burst.h"

#include <gtest/gtest.h>

#include "tests/engine/world/world_fixture.h"

using namespace engine;

namespace {

class ParticleBurstTest : public engine::testing::WorldFixture {
  protected:
    ParticleBurst* MakeBurst(Vector3 at = {}) {
        GameObject* o = GameObject::Create("Burst");
        o->transform().localPosition = at;
        auto* b = o->AddComponent<ParticleBurst>();
        b->count = 12;
        b->lifetime = 0.5f;
        b->speedMin = 1;
        b->speedMax = 3;
        b->gravity = {0, -4};
        return b;
    }
};

}  // namespace

TEST_F(ParticleBurstTest, ParticlesLiveForTheirLifetimeOfGameTime) {
    ParticleBurst* burst = MakeBurst();
    EXPECT_FALSE(burst->isAlive());
    burst->Play();
    EXPECT_EQ(burst->particleCount(), 12);
    StepFrames(29);  // 29/60 s
    EXPECT_EQ(burst->particleCount(), 12);
    StepFrames(1);  // 0.5 s
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isAlive());
    EXPECT_FALSE(burst->bounds());

    // Bursts overlap: a second one started later outlives the first.
    burst->Emit(3);
    StepFrames(15);
    burst->Emit(2);
    StepFrames(15);
    EXPECT_EQ(burst->particleCount(), 2);
    StepFrames(15);
    EXPECT_EQ(burst->particleCount(), 0);

    burst->lifetime = 0;  // nothing to show: nothing emitted
    burst->Emit(4);
    EXPECT_EQ(burst->particleCount(), 0);
}

TEST_F(ParticleBurstTest, SimulationDoesNotDependOnTheFrameRateAndSeedsRepeat) {
    ParticleBurst* a = MakeBurst({2, 1, 0});
    ParticleBurst* b = MakeBurst({2, 1, 0});
    a->Play();
    b->Play();
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a->particles()[size_t(i)].velocity, b->particles()[size_t(i)].velocity);
    // Leave them to the engine; simulate a copy of the same burst by hand in uneven slices.
    a->SetEnabled(false);
    b->SetEnabled(false);
    for (float slice : {0.004f, 0.09f, 0.013f, 0.1f, 0.093f}) a->Simulate(slice);
    b->Simulate(0.3f);
    ASSERT_EQ(a->particleCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(a->particles()[size_t(i)].position.x, b->particles()[size_t(i)].position.x,
                    1e-4f);
        EXPECT_NEAR(a->particles()[size_t(i)].position.y, b->particles()[size_t(i)].position.y,
                    1e-4f);
    }
    // Gravity pulls down and speeds stay within their range.
    const auto& p = b->particles()[0];
    float speed0 = Vector2{p.velocity.x, p.velocity.y - -4 * 0.3f}.Length();
    EXPECT_GE(speed0, 1 - 1e-3f);
    EXPECT_LE(speed0, 3 + 1e-3f);
    // A different seed gives a different burst.
    ParticleBurst* c = MakeBurst();
    c->seed = 99;
    c->Play();
    EXPECT_NE(c->particles()[0].velocity, a->particles()[0].velocity);
}

TEST_F(ParticleBurstTest, DrawsFadingQuadsInWorldSpace) {
    MakeCamera();
    ParticleBurst* burst = MakeBurst({0, 0, 0});
    burst->speedMin = burst->speedMax = 0;
    burst->gravity = {};
    burst->count = 1;
    burst->startSize = burst->endSize = 4;
    burst->startColor = {1, 0, 0, 1};
    burst->endColor = {1, 0, 0, 0};
    burst->lifetime = 1;
    burst->Play();
    burst->transform().localPosition = {10, 0, 0};  // particles stay where they were emitted
    auto shot = Frame();
    EXPECT_GE(shot->GetPixel(32, 24).r, 250);
    EXPECT_EQ(shot->GetPixel(42, 24).r, 0);
    StepFrames(28);
    shot = Frame();  // half way through its life: half faded
    EXPECT_NEAR(shot->GetPixel(32, 24).r, 128, 6);
}
