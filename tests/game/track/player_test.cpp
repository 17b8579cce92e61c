// The runner: jump arithmetic, gravity and landing, holes, rings, hurt and death.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/sprite_renderer.h"
#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

class PlayerTest : public TrackFixture {
  protected:
    // Puts the runner on a long, plain floor at speed 5 and runs one frame so that it is grounded
    // before a test begins. The recorded events are cleared last, so the tests count only what
    // they cause themselves.
    void SetUp() override {
        TrackFixture::SetUp();
        level = Level(std::vector<std::string>(60, "000"), 5, 0);
        ASSERT_TRUE(StartTrack(&level));
        Frame();
        ASSERT_TRUE(player->grounded);
        recorded.clear();
    }
    // StartTrack receives a pointer to this level, so it is a member that lives as long as the
    // test rather than a local of SetUp.
    RunnerLevelData level;
};

TEST_F(PlayerTest, AFullJumpRisesAboutOnePointEightAndLandsAfterAboutSevenTenths) {
    Hold(KeyCode::Space, true);
    Frame();
    // The height advances with the speed from before this frame's gravity.
    EXPECT_NEAR(player->verticalPos(), 9.75f * kDt, 1e-5f);
    EXPECT_NEAR(player->velY, 9.75f - 26.25f * kDt, 1e-4f);
    EXPECT_FALSE(player->grounded);
    EXPECT_EQ(player->currentAnimation(), "Jump");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Jump"});

    float top = 0;
    int topFrame = 0;
    // The take-off frame has already run, so counting starts at 1. The limit of 200 ends the loop
    // if the runner fails to land.
    int frames = 1;
    while (!player->grounded && frames < 200) {
        Frame();
        ++frames;
        if (player->verticalPos() > top) {
            top = player->verticalPos();
            topFrame = frames;
        }
    }
    // These follow from a launch speed of 9.75 and a gravity of 26.25: the top is 9.75 * 9.75 / (2
    // * 26.25) = 1.81, reached after 9.75 / 26.25 = 0.37 s, and the flight lasts twice that. The
    // tolerances absorb the stepping by whole frames.
    EXPECT_NEAR(top, 1.81f, 0.1f);
    EXPECT_NEAR(topFrame * kDt, 0.37f, 0.03f);
    EXPECT_NEAR(frames * kDt, 0.74f, 0.04f);
    EXPECT_FLOAT_EQ(player->verticalPos(), 0);
    EXPECT_FLOAT_EQ(player->velY, 0);
    EXPECT_EQ(player->currentAnimation(), "Run");
    // Holding Space does not jump again; only a new press does.
    Frames(3);
    EXPECT_TRUE(player->grounded);
    EXPECT_EQ(CountSound("Jump"), 1);
}

TEST_F(PlayerTest, ReleasingSpaceCutsOnlyARisingJumpFasterThanMinJump) {
    Hold(KeyCode::Space, true);
    Frame();
    Frames(5);
    Hold(KeyCode::Space, false);
    Frame();
    // The release sets the speed to 6 before the same frame's gravity is taken off.
    EXPECT_NEAR(player->velY, 6 - 26.25f * kDt, 1e-4f);

    struct Case {
        float velY;
        bool grounded;
        float expected;
    };
    // The cut applies to an airborne runner rising at more than 6 and up to 9.75, the speed of a
    // normal jump. A launch at 15, as from a spring, is faster than that and keeps its speed, as
    // do slow rises, falls and a grounded runner.
    for (const Case& c :
         {Case{9, false, 6}, Case{9.75f, false, 6}, Case{6, false, 6}, Case{5, false, 5},
          Case{-3, false, -3}, Case{15, false, 15}, Case{9, true, 9}}) {
        player->velY = c.velY;
        player->grounded = c.grounded;
        player->ReleaseJump();
        EXPECT_FLOAT_EQ(player->velY, c.expected) << c.velY;
    }
}

TEST_F(PlayerTest, VerticalVelocityIsDoubledAndSpringsOnlyLaunchFromTheGround) {
    // With true the launch needs a grounded runner. This first call also clears grounded, which is
    // why the second one has no effect.
    player->SetVerticalVelocity(7.5f, true);
    EXPECT_FLOAT_EQ(player->velY, 15);
    EXPECT_FALSE(player->grounded);
    player->velY = 2;
    player->SetVerticalVelocity(7.5f, true);  // airborne: ignored
    EXPECT_FLOAT_EQ(player->velY, 2);
    player->SetVerticalVelocity(5, false);  // capsules and the boss hit: always
    EXPECT_FLOAT_EQ(player->velY, 10);
}

TEST_F(PlayerTest, TheFallSpeedIsCappedAtTen) {
    // Starting 20 up leaves room for a full second of falling, at most 10 units, without a landing
    // that would reset the speed. Uncapped, the speed would reach -26.25.
    Pose(20, false);
    player->velY = 0;
    Seconds(1);
    EXPECT_FLOAT_EQ(player->velY, -10);
}

TEST_F(PlayerTest, HurtLosesRingsThenKillsOnceTheHurtWindowIsOver) {
    player->SetRings(3);
    // Cleared after SetRings so that the single ring update expected below can come only from the
    // hurt.
    recorded.clear();
    // Losing five of three rings stops at 0 and the runner survives, because it held rings when it
    // was hit.
    player->Hurt(5);
    EXPECT_EQ(player->rings, 0);
    EXPECT_TRUE(player->hurting);
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"LoseRings"});
    auto shakes = Events(events::RunnerCameraShake);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(MessageGet<float>(&shakes[0].message, keys::intensity), 1.0f);
    auto ringUpdates = Events(events::RunnerUpdateRings);
    ASSERT_EQ(ringUpdates.size(), 1u);
    EXPECT_EQ(MessageGet<int32_t>(&ringUpdates[0].message, keys::rings), 0);

    // Inside the window every hurt is ignored, the death on zero rings included. The skin
    // blinks between 0.2 and 1 every tenth of a second.
    std::vector<float> alphas{player->skinAlpha()};
    // Nine steps of 0.1 s end at 0.9 s, still inside the window. With the first sample that makes
    // ten alphas, even indexes dim and odd ones full.
    for (int i = 0; i < 9; ++i) {
        Seconds(0.1f);
        alphas.push_back(player->skinAlpha());
        player->Hurt(5);
        EXPECT_FALSE(player->dead);
    }
    EXPECT_TRUE(player->hurting) << "still inside the 1 s window";
    // The skin's renderer blinks too, keeping its tint.
    auto* skin = player->PlayerSkin()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(skin->color, (engine::Color{1, 0.5f, 0.5f, player->skinAlpha()}));
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], i % 2 == 0 ? 0.2f : 1.0f) << i;

    // This brings the total to 1.25 s, past the window, so the next hurt counts again and, with no
    // rings left, kills.
    Seconds(0.35f);
    EXPECT_FALSE(player->hurting);
    EXPECT_FLOAT_EQ(player->skinAlpha(), 1);
    player->Hurt(5);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(Events(events::RunnerPlayerDied).size(), 1u);
}

TEST_F(PlayerTest, RingsAreClampedAtZeroAndTheTopOfTheRange) {
    struct Case {
        int rings, lost, expected;
    };
    // The clamp acts on the result of the subtraction: 20000 - 5 = 19995 becomes 9999, whereas
    // clamping the starting count first would give 9994. A negative loss adds rings, and 10005 is
    // held at 9999 too.
    for (const Case& c : {Case{12, 5, 7}, Case{5, 5, 0}, Case{3, 5, 0}, Case{10000, -5, 9999},
                          Case{20000, 5, 9999}}) {
        // A hurt inside the window of the previous case would be ignored, so the flag is cleared
        // by hand.
        player->hurting = false;
        player->SetRings(c.rings);
        player->Hurt(c.lost);
        EXPECT_EQ(player->rings, c.expected) << c.rings << " - " << c.lost;
        player->StopAllSequences();
    }
}

TEST_F(PlayerTest, InvincibilityBlocksHurtsButNotHoles) {
    SetSetting("MinigameInvincibility", 1);
    EXPECT_TRUE(player->isInvincible);
    player->Hurt(5);
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(player->hurting);
    // Walking off into a hole still kills once 1 unit below the floor.
    RunnerLevelData gaps = Level({"000", "555", "555", "555", "000"});
    track->StartLevel(&gaps, false, true);
    // Losing the floor and dying are separate moments: the runner first walks off the solid row,
    // then falls until it is 1 unit down.
    ASSERT_TRUE(RunUntil([&] { return !player->hasFloor; }, 10));
    ASSERT_TRUE(RunUntil([&] { return player->dead; }, 3));
    // The death comes on the first frame at or below -1. The cap on the fall speed keeps one
    // frame's step small, so the runner is not yet at -1.2.
    EXPECT_LE(player->verticalPos(), -1);
    EXPECT_GT(player->verticalPos(), -1.2f);
    SetSetting("MinigameInvincibility", 0);
    EXPECT_FALSE(player->isInvincible);
}

TEST_F(PlayerTest, ARunnerDroppingIntoAHoleIsNotCaughtByTheNextFloor) {
    player->SetFloor(false);
    Pose(-0.05f, false);
    player->SetFloor(true);
    EXPECT_TRUE(player->hasFloor) << "just below the floor line it can still be caught";
    player->SetFloor(false);
    // From this depth a new floor report is refused, so a runner already inside a hole falls past
    // the next solid tile instead of snapping up onto it. The limit lies between 0.05 and 0.2
    // below the line.
    Pose(-0.2f, false);
    player->SetFloor(true);
    EXPECT_FALSE(player->hasFloor);
    player->SetFloor(false);
    EXPECT_FALSE(player->hasFloor);
}

TEST_F(PlayerTest, DeathHopsUpHidesTheShadowAndUsesTheOutfitInTheFinalPush) {
    EXPECT_TRUE(player->shadowVisible());
    // The environment name picks the outfit variants of the clips, both for the death here and for
    // the run after Reset.
    TrackHost::environmentName = [] { return std::string("Final_Push"); };
    player->PlayerDied();
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(player->hasFloor);
    EXPECT_FLOAT_EQ(player->velY, player->maxJump);
    EXPECT_EQ(player->currentAnimation(), "DeathOutfit");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Hurt"});
    Frame();
    EXPECT_GT(player->verticalPos(), 0) << "it hops up first";
    EXPECT_FALSE(player->shadowVisible()) << "hidden at once";

    // Reset brings it back (run clip with the outfit rule) and keeps the assist flags.
    player->hurting = true;
    // Both flags are moved off their usual values first, so that finding them unchanged afterwards
    // shows Reset left them alone.
    player->playerCanInput = false;
    player->Reset();
    EXPECT_FALSE(player->dead);
    EXPECT_TRUE(player->grounded);
    EXPECT_FLOAT_EQ(player->verticalPos(), 0);
    EXPECT_EQ(player->currentAnimation(), "RunOutfit");
    EXPECT_TRUE(player->hurting);
    EXPECT_FALSE(player->playerCanInput);
    EXPECT_FALSE(player->hasFloor) << "the next tile under the runner reports its floor";
}

TEST_F(PlayerTest, AConversationBlocksJumpingButNotSteering) {
    TrackHost::inConversation = [] { return true; };
    Hold(KeyCode::Space, true);
    Hold(KeyCode::A, true);
    Frames(6);
    EXPECT_TRUE(player->grounded);
    // The same six frames that ignored Space still moved the runner sideways, so the block covers
    // the jump and not input as a whole.
    EXPECT_NEAR(track->playerCartPos.x, -0.5f, 1e-4f);
}

TEST_F(PlayerTest, TheRunClipRateFollowsTheTrackSpeed) {
    struct Case {
        float speed;
        float fps;
    };
    // The rate is the speed mapped from 5..12 to 12..22 and rounded, without clamping. Speed 7.5
    // gives 15.57 and so 16, 19 gives 32, and 1 gives 12 - 40 / 7 = 6.29 and so 6.
    for (const Case& c :
         {Case{5, 12}, Case{12, 22}, Case{7.5f, 16}, Case{8.5f, 17}, Case{19, 32}, Case{1, 6}}) {
        RunnerLevelData l = Level({"000"}, c.speed);
        track->StartLevel(&l, false, true);
        EXPECT_FLOAT_EQ(player->runFrameRate(), c.fps) << c.speed;
    }
}

}  // namespace
}  // namespace game::testing
