// Projectiles: spawn times, the queue, lane warnings, contact and flight after a death.
#include <gtest/gtest.h>

#include <cmath>

#include "game/track/projectile.h"
#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

class Projectiles : public TrackFixture {
  protected:
    // Starts a level with the projectile grid and records when each projectile appears,
    // as seconds on the level clock.
    void Run(const RunnerLevelData& level, float seconds) {
        ASSERT_TRUE(StartTrack(&level));
        for (int i = 0; i < int(seconds / kDt); ++i) {
            Frame();
            for (Projectile* p : LiveProjectiles())
                if (!appeared.contains(p)) appeared[p] = track->levelClock();
        }
    }
    std::map<Projectile*, float> appeared;
};

TEST_F(Projectiles, SpawnTimesMeetTheRunnerWithTheirRow) {
    struct Case {
        int row;
        float speed, distance, delay, extra, expected;
    };
    for (const Case& c :
         {Case{40, 5, 18, 1, 5, 5.25f}, Case{10, 5, 18, 0, 5, 0.25f},
          Case{0, 5, 18, 1.5f, 5, -3.25f}, Case{12, 6, -18, 1, 6, 2 - (1 + 17.5f / 12)},
          Case{5, 10, 18, 0.5f, 0, 0.5f - (0.5f + 1.75f)}})
        EXPECT_NEAR(TrackManager::QueuedProjectile::SpawnTimeFor(c.row, c.speed, c.distance,
                                                                 c.delay, c.extra),
                    c.expected, 1e-5f)
            << c.row;
}

TEST_F(Projectiles, DueEntriesAppearInGridOrderAndWaitBehindEarlierOnes) {
    // Row 0: a star (delay 1.5, due at once). Row 10: a ball (due 0.25 s in) and, in lane 2,
    // a shooting star that is already due (delay 3) but waits behind the ball. Row 12: two balls
    // in two lanes, due together.
    std::vector<std::string> tiles(14, "000");
    std::vector<std::string> shots(14, "000");
    shots[0] = "020";
    shots[10] = "103";
    shots[12] = "101";
    RunnerLevelData level = Level(tiles, 5, 0, shots);
    Run(level, 6);
    ASSERT_EQ(appeared.size(), 5u);
    std::vector<std::pair<float, ProjectileType>> order;
    for (auto& [p, t] : appeared) order.push_back({t, p->projectileType});
    std::sort(order.begin(), order.end());  // by time, then kind
    // The level clock starts on a frame; the row-0 star appears on the first frame after.
    EXPECT_EQ(order[0].second, ProjectileType::NinjaStar);
    EXPECT_NEAR(order[0].first, kDt, 1e-4f);
    EXPECT_EQ(order[1].second, ProjectileType::BouncingBall);
    EXPECT_NEAR(order[1].first, 0.25f, kDt + 1e-4f);
    EXPECT_EQ(order[2].second, ProjectileType::ShootingStar);
    EXPECT_FLOAT_EQ(order[2].first, order[1].first) << "it waited behind the ball";
    // Row 12 balls: due at 2.4 - 1.75 = 0.65 s, on the same frame.
    EXPECT_NEAR(order[3].first, 0.65f, kDt + 1e-4f);
    EXPECT_FLOAT_EQ(order[3].first, order[4].first);
    for (auto& [p, t] : appeared) {
        engine::Vector2 pos = p->CartesianPos();
        EXPECT_TRUE(pos.x == 0 || pos.x == -1 || pos.x == -2);
    }
}

TEST_F(Projectiles, ABallReachesTheRunnersWindowTogetherWithItsRow) {
    std::vector<std::string> tiles(14, "000");
    std::vector<std::string> shots(14, "000");
    shots[10] = "010";
    RunnerLevelData level = Level(tiles, 5, 0, shots);
    ASSERT_TRUE(StartTrack(&level));
    float rowArrives = -1;
    float ballArrives = -1;
    for (int i = 0; i < 600 && (rowArrives < 0 || ballArrives < 0); ++i) {
        Frame();
        for (Tile* t : Tiles())
            if (t->levelRowIndex == 10 && rowArrives < 0 &&
                std::fabs(t->CartesianPos().y + 18) < 0.5f)
                rowArrives = track->levelClock();
        for (Projectile* p : LiveProjectiles())
            if (ballArrives < 0 && std::fabs(p->CartesianPos().y + 18) <= 0.5f)
                ballArrives = track->levelClock();
    }
    EXPECT_NEAR(rowArrives, 2.0f, 2 * kDt);
    EXPECT_NEAR(ballArrives, rowArrives, 2 * kDt);
}

TEST_F(Projectiles, AWarningStarFlickersItsLaneForItsWholeDelayBeforeItFlies) {
    std::vector<std::string> tiles(40, "000");
    std::vector<std::string> shots(40, "000");
    shots[20] = "200";  // lane 0, delay 1.5 s, due 4 - (1.5 + 1.75) = 0.75 s in
    RunnerLevelData level = Level(tiles, 5, 0, shots);
    ASSERT_TRUE(StartTrack(&level));
    ASSERT_TRUE(RunUntil([&] { return !LiveProjectiles().empty(); }));
    auto* star = dynamic_cast<WarningProjectile*>(LiveProjectiles()[0]);
    ASSERT_TRUE(star);
    const float created = engine::Time::time();
    // Rows built during the steady hold are not lit (only toggles reach new rows), so look at
    // the rows that were already on the track.
    auto laneLit = [&](float x) {
        int lit = 0, total = 0;
        for (Tile* t : Tiles()) {
            if (t->CartesianPos().x != x || t->CartesianPos().y > -3) continue;
            ++total;
            lit += t->spriteColor() == t->darkenedCol;
        }
        return total > 0 && lit == total;
    };
    EXPECT_TRUE(laneLit(0));
    EXPECT_FALSE(laneLit(-1));

    // Sample the lane each frame until launch: on and off every 0.1 s for the first second, then
    // lit steadily for the last 0.5 s.
    std::vector<std::pair<float, bool>> samples;
    while (!star->readyToLaunch && engine::Time::time() - created < 3) {
        EXPECT_FLOAT_EQ(star->CartesianPos().y, 0) << "waits at the far end";
        Frame();
        if (!star->readyToLaunch) samples.push_back({engine::Time::time() - created, laneLit(0)});
    }
    ASSERT_TRUE(star->readyToLaunch);
    EXPECT_NEAR(engine::Time::time() - created, 1.5f, 2 * kDt);
    int changes = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].first > 1.0f + kDt) {
            EXPECT_TRUE(samples[i].second) << "steady at " << samples[i].first;
        } else {
            changes += samples[i].second != samples[i - 1].second;
        }
    }
    EXPECT_NEAR(changes, 10, 1);
    EXPECT_FALSE(laneLit(0)) << "switched off when it launches";
    Frame();
    EXPECT_NEAR(star->CartesianPos().y, -(5 + 5) * kDt, 1e-4f);
}

TEST_F(Projectiles, AWarningStarOutsideATrackLogsAndStaysInert) {
    ASSERT_TRUE(MakeTrack());
    engine::GameObject* loose = engine::Instantiate(*track->templateNinjaStar->gameObject());
    loose->SetActive(true);
    auto* star = loose->GetComponent<WarningProjectile>();
    star->Init();
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Tried to launch a projectile, but wasn't a child of track manager"});
    Frames(200);
    EXPECT_FALSE(star->readyToLaunch);
    star->OnMove({0, -1});
    EXPECT_FLOAT_EQ(star->CartesianPos().y, 0);
}

TEST_F(Projectiles, ContactDependsOnTheRunnersHeight) {
    ASSERT_TRUE(MakeTrack());
    track->Init(nullptr);
    auto* ball = dynamic_cast<BouncingBallProjectile*>(
        track->CreateProjectileOfType(ProjectileType::BouncingBall));
    auto* star =
        dynamic_cast<WarningProjectile*>(track->CreateProjectileOfType(ProjectileType::NinjaStar));
    ASSERT_TRUE(ball && star);
    ball->Init();
    star->Init();
    EXPECT_FLOAT_EQ(ball->ColliderSize, 0.6f);
    EXPECT_FLOAT_EQ(star->ColliderSize, 0.5f);
    struct Case {
        Projectile* projectile;
        float ballY, height;
        bool hurts;
    };
    for (const Case& c :
         {Case{ball, 0.4f, 0.4f, true}, Case{ball, 0.4f, 0.41f, false}, Case{ball, 0, 0, true},
          Case{star, 0, 0.7f, true}, Case{star, 0, 0.71f, false}}) {
        ball->ball->transform().localPosition.y = c.ballY;
        player->StopAllSequences();
        player->hurting = false;
        player->SetRings(10);
        Pose(c.height, c.height == 0);
        c.projectile->OnPlayerCollided(player);
        EXPECT_EQ(player->rings < 10, c.hurts) << c.height;
    }
    player->PlayerDied();
    player->hurting = false;
    player->SetRings(10);
    Pose(0, true);
    ball->OnPlayerCollided(player);
    star->OnPlayerCollided(player);
    EXPECT_EQ(player->rings, 10) << "a dead runner is not hit again";
}

TEST_F(Projectiles, ABallBouncesOncePerSecondWithAThudEachTime) {
    ASSERT_TRUE(MakeTrack());
    track->Init(nullptr);
    auto* ball = dynamic_cast<BouncingBallProjectile*>(
        track->CreateProjectileOfType(ProjectileType::BouncingBall));
    ASSERT_TRUE(ball);
    ball->Init();
    Frame();  // Start
    recorded.clear();
    float top = 0;
    for (int i = 0; i < 130; ++i) {  // it flies on meanwhile; still on the track after 2.2 s
        Frame();
        top = std::max(top, ball->ball->transform().localPosition.y);
    }
    EXPECT_NEAR(top, 0.4f, 1e-3f);
    EXPECT_EQ(CountSound("Crusher"), 2);
    float c = ball->ball->transform().localPosition.y / 0.4f;
    EXPECT_NEAR(ball->shadow->transform().localScale.x, 1 - 0.5f * c, 1e-5f);
}

TEST_F(Projectiles, AfterADeathProjectilesFlyOnAtTheirOwnSpeedWhileTheTrackStandsStill) {
    std::vector<std::string> tiles(30, "000");
    std::vector<std::string> shots(30, "000");
    shots[25] = "001";
    RunnerLevelData level = Level(tiles, 5, 0, shots);
    ASSERT_TRUE(StartTrack(&level));
    ASSERT_TRUE(RunUntil([&] { return !LiveProjectiles().empty(); }));
    Frames(3);
    Projectile* ball = LiveProjectiles()[0];
    player->PlayerDied();
    Frame();
    float y0 = ball->CartesianPos().y;
    engine::Vector2 tile0 = Tiles()[0]->CartesianPos();
    Frames(30);
    EXPECT_NEAR(ball->CartesianPos().y - y0, -5 * 30 * kDt, 1e-3f);
    EXPECT_EQ(Tiles()[0]->CartesianPos(), tile0);
    // Nothing new is spawned while dead.
    size_t queued = track->projectilesToSpawn.size();
    Frames(30);
    EXPECT_EQ(track->projectilesToSpawn.size(), queued);
}

}  // namespace
}  // namespace game::testing
