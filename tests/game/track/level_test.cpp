// Whole levels: the built-in test level played to its end with and without input.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/game/track/track_fixture.h"

namespace game::testing {
namespace {

class WholeLevel : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        ASSERT_TRUE(MakeTrack());
        track->Init(nullptr);
        track->StartLevel(nullptr, false, true);
        start = engine::Time::time();
    }
    float Now() const { return engine::Time::time() - start; }
    // The distance ahead of the runner of each level row on the track (lane-0 tiles).
    std::map<int, float> RowDistances() {
        std::map<int, float> out;
        for (Tile* t : Tiles())
            if (t->CartesianPos().x == 0 && t->levelRowIndex >= 0 && t->levelRowIndex < 51)
                out[t->levelRowIndex] = t->CartesianPos().y + 18;
        return out;
    }
    std::optional<bool> Result() const {
        auto finished = Events(events::MinigameFinished);
        if (finished.empty()) return std::nullopt;
        return MessageGet<bool>(&finished[0].message, keys::playerWon);
    }
    float start = 0;
};

TEST_F(WholeLevel, WithoutInputTheRunnerFallsIntoTheFirstGap) {
    ASSERT_TRUE(RunUntil([&] { return Result().has_value(); }, 30));
    EXPECT_FALSE(*Result());
    ASSERT_EQ(Events(events::RunnerPlayerDied).size(), 1u);
    // Down the middle lane: rings in rows 0, 2 and 3, the spike of row 8 takes them, rings in
    // rows 11-13, the spike of row 15 takes them and its hurt window covers the spikes of rows
    // 18-20, rings in rows 22-25, then the gap of row 26 (at 3.72 + 26 / 5 s).
    EXPECT_EQ(player->rings, 4);
    float died = Events(events::RunnerPlayerDied)[0].time - start;
    EXPECT_GT(died, 3.72f + 26 / 5.0f);
    EXPECT_LT(died, 3.72f + 28 / 5.0f);
}

// A line of the input script: seconds since the level started, key, pressed or released.
struct ScriptLine {
    float t;
    KeyCode key;
    bool down;
};

// Steers and jumps by a plan over the level rows (lane per row, rows to jump over), as a
// player reading the track would, and writes down the keys it used.
TEST_F(WholeLevel, APlannedRunCollectsEnoughRingsAndWins) {
    // Rings down the middle and along lane 0; the spring of row 17 clears the spikes of rows
    // 18-20, jumps clear the gaps of rows 26-27 and 33, the spring of row 39 the spike of row 40.
    auto laneFor = [](int row) {
        return (row >= 4 && row <= 10) || (row >= 14 && row <= 17) || (row >= 26 && row <= 29) ||
                       row >= 34
                   ? 0
                   : 1;
    };
    // Row to jump over -> the distance ahead at which to take off at the latest.
    const std::map<int, float> jumpRows{{26, 0.6f}, {33, 0.9f}, {40, 0.6f}};
    std::vector<ScriptLine> script;
    bool left = false, right = false, space = false;
    int spaceFrames = 0;
    auto set = [&](KeyCode key, bool& held, bool down) {
        if (held == down) return;
        held = down;
        Hold(key, down);
        script.push_back({Now(), key, down});
    };
    for (int i = 0; i < 60 * 30 && !Result(); ++i) {
        std::map<int, float> rows = RowDistances();
        int next = -1;
        for (auto& [row, d] : rows)
            if (d > 0.4f) {
                next = row;
                break;
            }
        if (next >= 0 && !player->dead && player->playerCanInput) {
            float target = -float(laneFor(next));
            set(KeyCode::A, left, track->playerCartPos.x < target - 0.05f);
            set(KeyCode::D, right, track->playerCartPos.x > target + 0.05f);
            bool jumpNow = false;
            for (auto [r, lead] : jumpRows)
                if (rows.contains(r) && rows[r] > lead - 0.3f && rows[r] <= lead) jumpNow = true;
            if (jumpNow && player->grounded && !space) {
                set(KeyCode::Space, space, true);
                spaceFrames = 0;
            }
        }
        if (space && ++spaceFrames > 24) set(KeyCode::Space, space, false);
        Frame();
    }
    ASSERT_TRUE(Result().has_value());
    EXPECT_TRUE(*Result()) << "rings " << player->rings << " of " << track->ringsToWin;
    EXPECT_TRUE(Events(events::RunnerPlayerDied).empty());
    EXPECT_EQ(player->rings, 16);
    EXPECT_EQ(script.size(), 18u);
}

// The keys of the planned run as a timed script (seconds since StartLevel), replayed blind,
// also one frame early and one frame late: the run is not balanced on a single frame.
TEST_F(WholeLevel, TheScriptedRunWinsWhateverFrameItsKeysLandOn) {
    // Moves toward lane 0 are held past the track's edge, where x is clamped; moves back to
    // lane 1 last exactly one lane.
    const std::vector<ScriptLine> script = {
        {4.33f, KeyCode::A, true},       {4.70f, KeyCode::A, false},
        {5.73f, KeyCode::D, true},       {5.93f, KeyCode::D, false},
        {6.33f, KeyCode::A, true},       {6.70f, KeyCode::A, false},
        {7.13f, KeyCode::D, true},       {7.53f, KeyCode::D, false},
        {8.73f, KeyCode::A, true},       {8.88f, KeyCode::Space, true},
        {9.28f, KeyCode::Space, false},  {9.40f, KeyCode::A, false},
        {9.53f, KeyCode::D, true},       {9.78f, KeyCode::D, false},
        {10.23f, KeyCode::Space, true},  {10.33f, KeyCode::A, true},
        {10.63f, KeyCode::Space, false}, {12.00f, KeyCode::A, false},
    };
    for (int shift : {0, -1, 1}) {
        SCOPED_TRACE(shift);
        if (shift != 0) {
            engine::DestroyImmediate(track->gameObject());
            MobileInput::ResetForTests();
            recorded.clear();
            ASSERT_TRUE(MakeTrack());
            track->Init(nullptr);
            track->StartLevel(nullptr, false, true);
            start = engine::Time::time();
        }
        size_t next = 0;
        for (int i = 0; i < 60 * 30 && !Result(); ++i) {
            while (next < script.size() && script[next].t <= Now() + float(shift) * kDt) {
                Hold(script[next].key, script[next].down);
                ++next;
            }
            Frame();
        }
        ASSERT_TRUE(Result().has_value());
        EXPECT_TRUE(*Result()) << "rings " << player->rings;
        EXPECT_GE(player->rings, 15);
    }
}

}  // namespace
}  // namespace game::testing
