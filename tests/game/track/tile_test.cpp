// Tile kinds: contact rules by the runner's height, and the shows timed by distance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/track/tile_kinds.h"
#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

class TileKinds : public TrackFixture {
  protected:
    // Init without a level lets the tests create tiles by hand and drive them directly. The frame
    // runs before the clear, so anything recorded during start-up is not counted.
    void SetUp() override {
        TrackFixture::SetUp();
        ASSERT_TRUE(MakeTrack());
        track->Init(nullptr);
        Frame();
        recorded.clear();
    }
    // Creates a tile in lane 0 and casts it to the expected class. The result is null if the type
    // maps to another class, so callers assert it before use. The mid-grey base colour gives the
    // blend checks a known starting point.
    template <class T>
    T* Make(TileType type) {
        Tile* tile = track->CreateTileOfType(type, 0, engine::Color{0.5f, 0.5f, 0.5f, 1});
        return dynamic_cast<T*>(tile);
    }
    // Whether one contact in the given pose hurt the runner (it holds rings, so it survives).
    bool HurtsAt(Tile* tile, float height, bool grounded) {
        // Undoes the previous contact first: a hurt window still open would swallow the new hurt
        // and report false. Ten rings make a hit show up as lost rings.
        player->StopAllSequences();
        player->hurting = false;
        player->SetRings(10);
        Pose(height, grounded);
        tile->OnPlayerCollided(player);
        return player->rings < 10;
    }
};

TEST_F(TileKinds, RingsAreTakenOnTheGroundOrJustAboveItOnce) {
    struct Case {
        float height;
        bool grounded;
        bool taken;
    };
    // The height limit for an airborne runner lies between 0.015 and 0.02. Each case makes a new
    // ring, because a taken one stays consumed.
    for (const Case& c : {Case{0, true, true}, Case{0.01f, false, true}, Case{0.015f, false, true},
                          Case{0.02f, false, false}, Case{0.8f, false, false}}) {
        auto* ring = Make<RingTile>(TileType::Ring);
        ASSERT_TRUE(ring);
        player->SetRings(0);
        Pose(c.height, c.grounded);
        ring->OnPlayerCollided(player);
        // The second contact must add nothing, so a taken ring is worth exactly 1 however long the
        // runner overlaps it.
        ring->OnPlayerCollided(player);
        EXPECT_EQ(player->rings, c.taken ? 1 : 0) << c.height;
        EXPECT_EQ(ring->consumed, c.taken);
        if (c.taken) {
            EXPECT_FALSE(ring->animator->activeSelf()) << "the ring is hidden once collected";
        }
    }
    // Three of the five cases take their ring, and their repeated contacts make no further sound.
    EXPECT_EQ(CountSound("Ring"), 3);
}

TEST_F(TileKinds, CapsulesAreTakenOnlyInTheAirUpToOnePointThreeFive) {
    struct Case {
        float height;
        bool grounded;
        bool taken;
    };
    // The two cases at height 0 differ only in grounded, which shows that the flag decides and not
    // the height. In the air the accepted heights run from 0 to 1.35, with 1.35 itself included.
    for (const Case& c :
         {Case{0, true, false}, Case{0, false, true}, Case{0.7f, false, true},
          Case{1.35f, false, true}, Case{1.36f, false, false}, Case{-0.05f, false, false}}) {
        auto* capsule = Make<ItemCapsuleTile>(TileType::RingCapsule);
        ASSERT_TRUE(capsule);
        player->SetRings(2);
        // A falling speed that no bounce produces, so an untouched runner can be told from one
        // that was launched.
        player->velY = -3;
        Pose(c.height, c.grounded);
        recorded.clear();
        capsule->OnPlayerCollided(player);
        capsule->OnPlayerCollided(player);
        // A capsule is worth ten rings, so 2 becomes 12; a second contact that also paid out would
        // give 22.
        EXPECT_EQ(player->rings, c.taken ? 12 : 2) << c.height;
        if (c.taken) {
            // The bounce is a vertical velocity of 5, doubled by the player, and it works in
            // mid-air, unlike a spring.
            EXPECT_FLOAT_EQ(player->velY, 10) << "bounces up";
            EXPECT_EQ(Sounds(), (std::vector<std::string>{"Ring", "Destroy"}));
            EXPECT_FALSE(capsule->shadow->activeSelf());
        } else {
            EXPECT_FLOAT_EQ(player->velY, -3);
            EXPECT_TRUE(Sounds().empty());
        }
    }
}

TEST_F(TileKinds, SpringsLaunchOnlyAGroundedRunner) {
    auto* spring = Make<SpringTile>(TileType::Spring);
    ASSERT_TRUE(spring);
    // The airborne contact comes first and must not use the spring up, as the same tile launches
    // the runner once it is grounded. The single sound at the end shows the ignored contact was
    // silent.
    Pose(0.4f, false);
    player->velY = -2;
    spring->OnPlayerCollided(player);
    EXPECT_FLOAT_EQ(player->velY, -2);
    Pose(0, true);
    spring->OnPlayerCollided(player);
    EXPECT_FLOAT_EQ(player->velY, 15);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Spring"});
}

TEST_F(TileKinds, HurtingKindsClearAtTheirOwnHeights) {
    struct Case {
        TileType type;
        float height;
        bool grounded;
        bool hurts;
    };
    // The limits are exclusive: a falling star hurts at 0.29 but not at 0.3, a hand at 0.49 but
    // not at 0.5. Spikes clear as soon as the runner is off the ground. A gap does no harm by
    // contact; falling through the missing floor is what kills there.
    for (const Case& c : {
             Case{TileType::SpikeFloor, 0, true, true},
             Case{TileType::SpikeFloor, 0.01f, false, false},
             Case{TileType::FallingStar, 0, true, true},
             Case{TileType::FallingStar, 0.29f, false, true},
             Case{TileType::FallingStar, 0.3f, false, false},
             Case{TileType::Vorlance, 0, false, false},
             Case{TileType::HandBreakOut, 0, true, true},
             Case{TileType::HandBreakOut, 0.49f, false, true},
             Case{TileType::HandBreakOut, 0.5f, false, false},
             Case{TileType::Standard, 0, true, false},
             Case{TileType::EmptyGap, 0, true, false},
         }) {
        Tile* tile = track->CreateTileOfType(c.type, 0, {});
        ASSERT_TRUE(tile);
        EXPECT_EQ(HurtsAt(tile, c.height, c.grounded), c.hurts)
            << int(c.type) << " at " << c.height;
    }
}

TEST_F(TileKinds, AFallingObjectFallsInTheSecondHalfOfItsApproachAndLandsThreeQuartersAhead) {
    auto* meteor = Make<MeteorTile>(TileType::FallingStar);
    ASSERT_TRUE(meteor);
    EXPECT_EQ(meteor->meteorTarget, (engine::Vector3{0, 0.25f, 0}));
    auto rockY = [&] { return meteor->meteor->transform().localPosition.y; };

    // OnMove takes the distance still ahead of the runner. The show spans ten units, with progress
    // p = (10.75 - distance) / 10, so at 12 it has not begun and the object sits at its start
    // height.
    meteor->OnMove(12);
    EXPECT_FLOAT_EQ(rockY(), 6.25f);
    EXPECT_EQ(meteor->spriteColor(), meteor->defaultCol);
    EXPECT_FLOAT_EQ(meteor->shadowColor().a, 0);
    // p = 0.25: the blink curve at 2p = 0.5 gives half the highlight; the object waits.
    meteor->OnMove(8.25f);
    EXPECT_FLOAT_EQ(rockY(), 6.25f);
    EXPECT_NEAR(meteor->spriteColor().r, 0.5f + (meteor->darkenedCol.r - 0.5f) * 0.5f, 1e-5f);
    // The shadow fades in from p = 0.05 over the remaining 0.95, up to an alpha of 0.6. At p =
    // 0.25 that is 0.6 * 0.2 / 0.95, about 0.126.
    EXPECT_NEAR(meteor->shadowColor().a, 0.6f * 0.2f / 0.95f, 1e-5f);
    // p = 0.75: halfway down, the colour holds the curve's end.
    meteor->OnMove(3.25f);
    // The fall runs from 6.25 to 0.25 while p goes from 0.5 to 1, so at p = 0.75 half of the six
    // units are gone: 6.25 - 3 = 3.25.
    EXPECT_NEAR(rockY(), 3.25f, 1e-5f);
    EXPECT_EQ(meteor->spriteColor(), meteor->darkenedCol);
    EXPECT_NEAR(meteor->shadow->transform().localScale.x, 0.5f * 0.7f / 0.95f, 1e-5f);
    EXPECT_TRUE(Sounds().empty());
    // Here p reaches 1: the object lands, and it and its shadow are hidden.
    meteor->OnMove(0.75f);
    EXPECT_TRUE(meteor->hitTriggered);
    EXPECT_FALSE(meteor->meteor->activeSelf());
    EXPECT_FALSE(meteor->shadow->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"BossHit"});
    // The tile keeps moving after the landing, so hitTriggered has to hold back a second impact
    // sound.
    meteor->OnMove(0.5f);
    EXPECT_EQ(CountSound("BossHit"), 1);
    EXPECT_TRUE(meteor->floor) << "its floor stays";
}

TEST_F(TileKinds, OnTheTrackAtSpeedFiveAFallingObjectTakesOneSecondToLand) {
    RunnerLevelData level = Level({"060", "000"}, 5, 0);
    track->StartLevel(&level, false, true);
    MeteorTile* meteor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (Tile* t : Tiles())
            if (auto* m = dynamic_cast<MeteorTile*>(t)) meteor = m;
        return meteor != nullptr;
    }));
    // Its first step puts the object at its start point, where it waits.
    ASSERT_TRUE(RunUntil([&] { return meteor->meteor->transform().localPosition.y == 6.25f; }));
    ASSERT_TRUE(RunUntil([&] { return meteor->meteor->transform().localPosition.y < 6.25f; }));
    float fallStart = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return meteor->hitTriggered; }));
    // The second half of the approach covers five units, from 5.75 to 0.75 ahead, which takes one
    // second at speed 5.
    EXPECT_NEAR(engine::Time::time() - fallStart, 1.0f, 2 * kDt);
    // The runner stands at y = -18 on the grid, so y + 18 is the tile's distance ahead.
    EXPECT_NEAR(meteor->CartesianPos().y + 18, 0.75f, 0.1f);
}

TEST_F(TileKinds, AHandFlickersFromTwelveAheadAndPunchesAtSix) {
    RunnerLevelData level = Level({"090", "000"}, 5, 0);
    track->StartLevel(&level, false, true);
    TrainHandTile* hand = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (Tile* t : Tiles())
            if (auto* h = dynamic_cast<TrainHandTile*>(t)) hand = h;
        return hand != nullptr;
    }));
    ASSERT_TRUE(RunUntil([&] { return hand->flag; }));
    EXPECT_NEAR(hand->CartesianPos().y + 18, 12, 0.1f);
    EXPECT_EQ(hand->spriteColor(), hand->darkenedCol);
    // The warning toggles every 0.1 s.
    int toggles = 0;
    bool last = hand->flag;
    // Sixty frames are about one second, hence ten toggles. The stretch from 12 to 6 ahead takes 6
    // / 5 = 1.2 s, so the count ends before the punch, which switches the warning off.
    for (int i = 0; i < 60 && !hand->triggered; ++i) {
        Frame();
        toggles += hand->flag != last;
        last = hand->flag;
    }
    EXPECT_NEAR(toggles, 10, 1);
    ASSERT_TRUE(RunUntil([&] { return hand->triggered; }));
    EXPECT_NEAR(hand->CartesianPos().y + 18, 6, 0.1f);
    EXPECT_EQ(CountSound("Crusher"), 1);
    EXPECT_EQ(hand->spriteColor(), hand->defaultCol);
    EXPECT_LT(hand->handAnimator->transform().localPosition.y, -0.4f) << "punching up from -0.694";
    // By now the rise is over and the hand rests exactly at floor height.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(hand->handAnimator->transform().localPosition.y, 0);
}

TEST_F(TileKinds, ABreakingTileHasNoFloorAndBreaksTenAhead) {
    auto* breaking = Make<BreakingTile>(TileType::StarBreakingUp);
    ASSERT_TRUE(breaking);
    // The tile is a hole from the moment it is created, not only once it breaks, and its rising
    // object stays inactive until then.
    EXPECT_FALSE(breaking->floor);
    EXPECT_EQ(breaking->meteor->transform().localPosition, (engine::Vector3{0, 0, 2}));
    EXPECT_FALSE(breaking->meteor->activeSelf());
    // The trigger distance is inclusive: 10.01 is still too far and exactly 10 breaks the tile.
    breaking->OnMove(10.01f);
    EXPECT_FALSE(breaking->hitTriggered);
    breaking->OnMove(10);
    EXPECT_TRUE(breaking->hitTriggered);
    EXPECT_TRUE(breaking->meteor->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"BossHit"});

    // On the track the rising object climbs at five units a second.
    RunnerLevelData level = Level({"080", "000"}, 5, 0);
    track->StartLevel(&level, false, true);
    // Set only once the tile has broken, so the climb below is measured while the object is
    // already moving: half a second at five units a second is 2.5.
    BreakingTile* onTrack = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (Tile* t : Tiles())
            if (auto* b = dynamic_cast<BreakingTile*>(t); b && b->hitTriggered) onTrack = b;
        return onTrack != nullptr;
    }));
    float y0 = onTrack->meteor->transform().localPosition.y;
    Seconds(0.5f);
    EXPECT_NEAR(onTrack->meteor->transform().localPosition.y - y0, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
