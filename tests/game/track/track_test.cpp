// The track: building, lead-in rows, ring targets, steering, floor and gap rules, the level
// clock and the level check.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/material.h"
#include "engine/world/sprite_renderer.h"
#include "game/track/tile_kinds.h"
#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

class Track : public TrackFixture {};

TEST_F(Track, InitLaysOutTwentyCheckeredLeadInRowsAndCentresTheRunner) {
    ASSERT_TRUE(MakeTrack());
    track->Init(nullptr);
    EXPECT_EQ(track->levelData().name, "collect test");
    EXPECT_EQ(track->levelData().numRows, 51);
    EXPECT_EQ(track->levelData().TileValueAt(0, 0), 2);
    EXPECT_EQ(track->levelData().TileValueAt(50, 2), 0);
    EXPECT_EQ(track->ringsToWin, 15);
    EXPECT_FLOAT_EQ(track->speed, 5);

    std::vector<Tile*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 60u);
    // Newest first: the last row built (y = 0) leads, lane 2 first within a row.
    EXPECT_EQ(tiles.front()->CartesianPos(), (engine::Vector2{-2, 0}));
    EXPECT_EQ(tiles.back()->CartesianPos(), (engine::Vector2{0, -19}));
    const RunnerLevelData& level = track->levelData();
    for (Tile* t : tiles) {
        int row = int(t->CartesianPos().y) + 19;  // rowsSpawned when it was built
        int lane = int(-t->CartesianPos().x);
        EXPECT_EQ(t->spriteColor(), (row + lane) % 2 ? level.tileColor2 : level.tileColor1);
        EXPECT_EQ(t->GetTileType(), TileType::Standard);
        EXPECT_EQ(t->levelRowIndex, 999999);
    }
    EXPECT_FALSE(track->templateTile->gameObject()->activeSelf());
    EXPECT_EQ(track->playerCartPos, (engine::Vector2{-1, -18}));

    ASSERT_GE(recorded.size(), 2u);
    auto last = recorded.end() - 2;
    EXPECT_EQ(last[0].name, events::RunnerSetRingsToWin);
    EXPECT_EQ(MessageGet<int32_t>(&last[0].message, keys::RingsToWin), 15);
    EXPECT_EQ(last[1].name, events::RunnerResetLevel);
}

TEST_F(Track, RingsToWinRoundsHalvesToEven) {
    struct Case {
        int levelRings;
        float multiplier;
        int expected;
    };
    for (const Case& c : {Case{15, 0.5f, 8}, Case{5, 0.5f, 2}, Case{12, 0.625f, 8},
                          Case{10, 0.25f, 2}, Case{15, 1, 15}, Case{7, 0, 0}, Case{3, 1.5f, 4}}) {
        engine::PlayerPrefs::SetFloat("MinigameRingsRequired", c.multiplier);
        RunnerLevelData level = Level({"000"}, 5, c.levelRings);
        TrackManager* t = StartTrack(&level);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->ringsToWin, c.expected) << c.levelRings << " x " << c.multiplier;
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(Track, ARingsSettingChangeIsAppliedAndAnnounced) {
    RunnerLevelData level = Level({"000"}, 5, 15);
    ASSERT_TRUE(StartTrack(&level));
    recorded.clear();
    SetSetting("MinigameRingsRequired", 0.5f);
    EXPECT_EQ(track->ringsToWin, 8);
    auto announced = Events(events::RunnerSetRingsToWin);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(MessageGet<int32_t>(&announced[0].message, keys::RingsToWin), 8);
    // Other keys are ignored.
    SetSetting("MusicVolume", 0.5f);
    EXPECT_EQ(Events(events::RunnerSetRingsToWin).size(), 1u);
}

TEST_F(Track, TheRunnerStartsInTheMiddleLaneAndStaysOnTheTrack) {
    struct Case {
        int lanes;
        float startX;
    };
    for (const Case& c : {Case{1, 0}, Case{3, -1}, Case{4, -2}, Case{5, -2}}) {
        RunnerLevelData level =
            Level(std::vector<std::string>(40, std::string(size_t(c.lanes), '0')));
        ASSERT_TRUE(StartTrack(&level));
        EXPECT_FLOAT_EQ(track->playerCartPos.x, c.startX) << c.lanes << " lanes";
        EXPECT_FLOAT_EQ(track->transform().localPosition.y, (c.lanes - 3) * 0.5f);
        Hold(KeyCode::LeftArrow, true);
        Seconds(2);
        EXPECT_FLOAT_EQ(track->playerCartPos.x, 0);
        Hold(KeyCode::LeftArrow, false);
        Hold(KeyCode::D, true);
        Seconds(2);
        EXPECT_FLOAT_EQ(track->playerCartPos.x, float(1 - c.lanes));
        Hold(KeyCode::D, false);
        engine::DestroyImmediate(track->gameObject());
    }
}

TEST_F(Track, SteeringMovesFiveLanesASecondOnTheGroundAndHalfThatInTheAir) {
    RunnerLevelData level = Level({"000"});
    ASSERT_TRUE(StartTrack(&level));
    Frames(2);  // the runner lands on the track
    ASSERT_TRUE(player->grounded);

    Hold(KeyCode::W, true);
    Frames(6);  // 0.1 s of held key (the commit shows it from the first frame)
    EXPECT_NEAR(track->playerCartPos.x, -0.5f, 1e-4f);
    // Both groups at once cancel out.
    Hold(KeyCode::S, true);
    Frames(6);
    EXPECT_NEAR(track->playerCartPos.x, -0.5f, 1e-4f);
    Hold(KeyCode::S, false);
    Hold(KeyCode::W, false);

    // In the air: half speed, and touch directions steer the same way.
    Hold(KeyCode::Space, true);
    Frame();
    Hold(KeyCode::Space, false);
    ASSERT_FALSE(player->grounded);
    track->SetTouchLane(-7);
    EXPECT_EQ(track->touchLaneDirection, -1);
    Frames(6);
    EXPECT_NEAR(track->playerCartPos.x, -0.75f, 1e-4f);
    Hold(KeyCode::RightArrow, true);  // keys and touch in the same direction do not add up
    Frames(6);
    EXPECT_NEAR(track->playerCartPos.x, -1.0f, 1e-4f);
    Hold(KeyCode::RightArrow, false);
    track->SetTouchLane(0);
    EXPECT_EQ(track->touchLaneDirection, 0);
}

TEST_F(Track, TemplateChoiceFollowsTheNoFloorGapsAssist) {
    ASSERT_TRUE(MakeTrack());
    struct Case {
        int type;
        Tile* normal;
        Tile* assisted;
    };
    Tile* standard = track->templateTile.get();
    const std::vector<Case> cases = {
        {0, standard, standard},
        {1, track->templateSpringTile.get(), track->templateSpringTile.get()},
        {2, track->templateRingTile.get(), track->templateRingTile.get()},
        {3, track->templateSpikeFloorTile.get(), track->templateSpikeFloorTile.get()},
        {4, track->templateSpikeFloorTile.get(), track->templateSpikeFloorTile.get()},
        {5, track->templateGapTile.get(), standard},
        {6, track->temlateFallingStarTile.get(), track->temlateFallingStarTile.get()},
        {7, track->templateVorlanceTile.get(), track->templateVorlanceTile.get()},
        {8, track->templateStarBreakingTile.get(), standard},
        {9, track->templateHandBreakoutTile.get(), track->templateHandBreakoutTile.get()},
        {10, track->ringCapsuleTile.get(), track->ringCapsuleTile.get()},
        {11, track->templateBreakDownTile.get(), standard},
        {12, standard, standard},
        {-1, standard, standard},
    };
    for (const Case& c : cases) {
        track->noFloorGaps = false;
        EXPECT_EQ(track->GetTileTemplate(c.type), c.normal) << c.type;
        track->noFloorGaps = true;
        EXPECT_EQ(track->GetTileTemplate(c.type), c.assisted) << c.type;
    }
    EXPECT_EQ(track->GetProjectileTemplate(ProjectileType::BouncingBall),
              track->templateBouncingBall.get());
    EXPECT_EQ(track->GetProjectileTemplate(ProjectileType(4)), nullptr);
    EXPECT_EQ(track->CreateProjectileOfType(ProjectileType::None), nullptr);
}

TEST_F(Track, TileInitSetsTheHighlightTowardRedAndTheKindsTheirWindows) {
    ASSERT_TRUE(MakeTrack());
    track->Init(nullptr);
    engine::Color colour{0.2f, 0.4f, 1.0f, 0.5f};
    Tile* tile = track->CreateTileOfType(TileType::Standard, 7, colour);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->levelRowIndex, 7);
    EXPECT_NEAR(tile->darkenedCol.r, 0.68f, 1e-5f);
    EXPECT_NEAR(tile->darkenedCol.g, 0.16f, 1e-5f);
    EXPECT_NEAR(tile->darkenedCol.b, 0.4f, 1e-5f);
    EXPECT_NEAR(tile->darkenedCol.a, 0.8f, 1e-5f);
    tile->SetHighlighted(true);
    EXPECT_EQ(tile->spriteColor(), tile->darkenedCol);
    // The tile's sprite renderer shows it.
    EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->color, tile->darkenedCol);
    tile->SetHighlighted(false);
    EXPECT_EQ(tile->spriteColor(), colour);

    struct Case {
        TileType type;
        float collider;
        bool floor;
        bool hurts;
    };
    for (const Case& c :
         {Case{TileType::Standard, 1, true, false}, Case{TileType::Spring, 0.5f, true, false},
          Case{TileType::Ring, 0.75f, true, false}, Case{TileType::SpikeFloor, 0.6f, true, true},
          Case{TileType::Opponent, 0.6f, true, true}, Case{TileType::EmptyGap, 1, false, false},
          Case{TileType::FallingStar, 0.5f, true, true}, Case{TileType::Vorlance, 0.5f, true, true},
          Case{TileType::StarBreakingUp, 1, false, false},
          Case{TileType::BreakDown, 1, false, false},
          Case{TileType::HandBreakOut, 0.5f, true, true},
          Case{TileType::RingCapsule, 0.75f, true, false}}) {
        Tile* t = track->CreateTileOfType(c.type, 0, colour);
        ASSERT_TRUE(t) << int(c.type);
        EXPECT_FLOAT_EQ(t->colliderSize, c.collider) << int(c.type);
        EXPECT_EQ(t->floor, c.floor) << int(c.type);
        EXPECT_EQ(t->hurts, c.hurts) << int(c.type);
    }
}

TEST_F(Track, ASingleRowLevelStartsItsClockBeforeItsLevelCheck) {
    // With one lane the lane-0 tile's first frame in the runner's row only starts the clock and
    // the end sequence follows on the next frame. With three lanes, lane 2's tile comes first in
    // child order and starts the clock, so lane 0's check ends the level on that same frame.
    struct Case {
        std::string row;
        int framesAfterClock;
    };
    for (const Case& c : {Case{"0", 1}, Case{"000", 0}}) {
        RunnerLevelData level = Level({c.row}, 5, 0);
        ASSERT_TRUE(StartTrack(&level));
        int clockFrame = -1;
        int endFrame = -1;
        for (int frame = 0; frame < 600 && endFrame < 0; ++frame) {
            Frame();
            if (clockFrame < 0 && track->levelStartTime >= 0) clockFrame = frame;
            if (endFrame < 0 && track->endSequenceRunning) endFrame = frame;
        }
        ASSERT_GE(clockFrame, 0);
        EXPECT_EQ(endFrame, clockFrame + c.framesAfterClock) << c.row;
        EXPECT_FALSE(player->playerCanInput);
        // The row is decided as it arrives, within half a unit of the runner's row.
        for (Tile* t : Tiles()) {
            if (t->levelRowIndex == 0) {
                EXPECT_LT(std::fabs(t->CartesianPos().y + 18), 0.5f);
            }
        }
        engine::DestroyImmediate(track->gameObject());
    }
}

TEST_F(Track, ProgressIsTimeBasedAndRowsPastTheEndAreStandard) {
    RunnerLevelData level = Level({"000", "000", "000", "000", "000"}, 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    ASSERT_TRUE(RunUntil([&] { return track->endSequenceRunning; }));
    auto progress = Events(events::RunnerUpdateProgress);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(*MessageGet<float>(&progress.front().message, keys::progress), 0);
    float last = *MessageGet<float>(&progress.back().message, keys::progress);
    // Row 4 arrives 0.8 s after row 0; the level lasts 5 rows / 5 per second.
    EXPECT_NEAR(last, 0.8f, 0.03f);
    Seconds(1);
    int beyond = 0;
    for (Tile* t : Tiles()) beyond += t->levelRowIndex >= 5;
    EXPECT_GT(beyond, 0) << "rows after the end keep coming";
}

TEST_F(Track, AGapDropsTheRunnerThroughAndKillsIt) {
    RunnerLevelData level = Level({"000", "555", "555", "000"}, 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    ASSERT_TRUE(RunUntil([&] { return player->dead; }, 10));
    ASSERT_EQ(Events(events::RunnerPlayerDied).size(), 1u);
    float diedAt = Events(events::RunnerPlayerDied)[0].time;
    EXPECT_LE(player->verticalPos(), -1);
    // The track is frozen from the first moment.
    EXPECT_FLOAT_EQ(track->speed, 0);
    EXPECT_EQ(track->levelRow, TrackManager::kStoppedLevelRow);
    engine::Vector2 before = Tiles().back()->CartesianPos();
    Seconds(1.6f);
    EXPECT_EQ(Tiles().back()->CartesianPos(), before);
    auto finished = Events(events::MinigameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(MessageGet<bool>(&finished[0].message, keys::playerWon), false);
    EXPECT_NEAR(finished[0].time - diedAt, 1.5f, 0.02f);
    EXPECT_EQ(CountSound("Hurt"), 1);
}

TEST_F(Track, TheNoFloorGapsAssistOnlyChangesRowsBuiltAfterwards) {
    RunnerLevelData level = Level({"555", "555", "555", "555", "555", "555", "555", "555"}, 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    // Let the first four level rows be built, then switch the assist on.
    ASSERT_TRUE(RunUntil([&] { return track->levelRow >= 4; }));
    SetSetting("MinigameNoFloorGaps", 1);
    EXPECT_TRUE(track->noFloorGaps);
    ASSERT_TRUE(RunUntil([&] { return track->levelRow >= 8; }));
    std::map<int, bool> floorByRow;
    for (Tile* t : Tiles())
        if (t->levelRowIndex >= 0 && t->levelRowIndex < 8) floorByRow[t->levelRowIndex] = t->floor;
    ASSERT_EQ(floorByRow.size(), 8u);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(floorByRow[r], r >= 4) << "row " << r;
}

TEST_F(Track, WithTheAssistOnGapsAreFloor) {
    engine::PlayerPrefs::SetInt("MinigameNoFloorGaps", 1);
    RunnerLevelData level = Level({"555", "888", "000"}, 5, 0);
    level.SetTileValueAtIndex(2, 0, 11);
    level.SetTileValueAtIndex(2, 1, 11);
    level.SetTileValueAtIndex(2, 2, 11);
    ASSERT_TRUE(StartTrack(&level));
    ASSERT_TRUE(RunUntil([&] { return track->endSequenceRunning; }));
    EXPECT_FALSE(player->dead);
    EXPECT_TRUE(Events(events::RunnerPlayerDied).empty());
}

TEST_F(Track, StandingBetweenTwoLanesBothTilesReportTheirFloorInChildOrder) {
    // Lane 0 a gap, lane 1 floor; the runner stands at x = -0.5, on both squares' edge.
    RunnerLevelData level = Level({"000", "500", "500", "500", "000"}, 5, 0);
    ASSERT_TRUE(StartTrack(&level));
    track->playerCartPos.x = -0.5f;
    // Lane 1's tile comes before lane 0's in child order, so the gap's report wins.
    bool sawNoFloor = false;
    for (int i = 0; i < 600 && !track->endSequenceRunning && !player->dead; ++i) {
        Frame();
        track->playerCartPos.x = -0.5f;
        sawNoFloor = sawNoFloor || !player->hasFloor;
    }
    EXPECT_TRUE(sawNoFloor);
}

TEST_F(Track, BackgroundsSwapAtOnceOrBehindABlackoutOnTheFinalPush) {
    auto sky = std::make_shared<engine::Material>("sky");
    auto dusk = std::make_shared<engine::Material>("dusk");
    auto night = std::make_shared<engine::Material>("night");
    RunnerLevelData first = Level(std::vector<std::string>(40, "000"));
    first.backgroundMaterial1 = sky;
    first.backgroundMaterial2 = dusk;
    ASSERT_TRUE(MakeTrack());
    track->Init(&first, true);  // forced: at once, even on the final push
    auto* layer1 = track->backgroundLayer1->GetComponent<engine::WorldRenderer>();
    auto* layer2 = track->backgroundLayer2->GetComponent<engine::WorldRenderer>();
    EXPECT_EQ(layer1->sharedMaterial(), sky);
    EXPECT_EQ(layer2->sharedMaterial(), dusk);

    // The same first material, or none: nothing changes.
    RunnerLevelData same = first;
    same.backgroundMaterial2 = night;
    track->StartLevel(&same, true, true);
    RunnerLevelData bare = first;
    bare.backgroundMaterial1 = nullptr;
    track->StartLevel(&bare, true, true);
    Seconds(3);
    EXPECT_EQ(layer2->sharedMaterial(), dusk);
    EXPECT_FLOAT_EQ(track->backgroundBlackoutAlpha(), 0);

    // A new one on the final push: 0.5 s, a 1 s fade to black, the swap, a 1.5 s fade back.
    RunnerLevelData next = first;
    next.backgroundMaterial1 = night;
    track->StartLevel(&next, true, true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(track->backgroundBlackoutAlpha(), 0);
    Seconds(0.5f);
    EXPECT_GT(track->backgroundBlackoutAlpha(), 0.5f);
    EXPECT_EQ(layer1->sharedMaterial(), sky);
    Seconds(0.55f);
    EXPECT_EQ(layer1->sharedMaterial(), night);
    EXPECT_LT(track->backgroundBlackoutAlpha(), 1);
    EXPECT_EQ(track->backgroundBlackout->GetComponent<engine::QuadRenderer>()->color.a,
              track->backgroundBlackoutAlpha());
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(track->backgroundBlackoutAlpha(), 0);

    // The swap goes by the kind of track the level is started on: a final-push track still
    // blacks out for its first ordinary level (the flag is taken after the swap).
    track->StartLevel(&first, false, true);
    EXPECT_EQ(layer1->sharedMaterial(), night);
    Seconds(1.55f);
    EXPECT_EQ(layer1->sharedMaterial(), sky);
    // From then on, off the final push, swaps are immediate.
    track->StartLevel(&next, false, true);
    EXPECT_EQ(layer1->sharedMaterial(), night);
}

}  // namespace
}  // namespace game::testing
