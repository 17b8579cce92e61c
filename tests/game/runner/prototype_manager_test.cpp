// The rulesets harness: a singleton across scene loads that shows its first screen with time
// stopped, picks a ruleset and reloads the scene (which hides the roots and restarts time).
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_types.h"
#include "game/flow/game_types.h"
#include "game/runner/prototype_manager.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

constexpr const char* kHarness = R"({"objects": [
  {"name": "Menu"}, {"name": "Game"},
  {"name": "Harness", "components": [{"type": "PrototypeManager",
     "sceneRoots": [{"ref": "Menu"}, {"ref": "Game"}], "RingsToWin": 12}]}
]})";

class PrototypeManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
};

TEST_F(PrototypeManagerTest, PicksARulesetAndRestartsTheSceneWithTimeRunning) {
    ASSERT_TRUE(LoadSceneJson("Harness", kHarness));
    PrototypeManager* harness = PrototypeManager::Instance();
    ASSERT_NE(harness, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(FindObject("Menu")->activeSelf());
    EXPECT_FALSE(FindObject("Game")->activeSelf());
    harness->ShowScene(1);
    EXPECT_TRUE(FindObject("Game")->activeSelf());
    harness->ShowScene(5);  // out of range: nothing changes
    EXPECT_TRUE(FindObject("Game")->activeSelf());
    StepFrames(1);
    harness->StartCollectMiniGame();
    StepFrames(2);
    EXPECT_EQ(harness->CurrentRules, PrototypeManager::MinigameRuleset::GetRings);
    // The same harness lives on; the reloaded scene's copy removed itself.
    EXPECT_EQ(PrototypeManager::Instance(), harness);
    EXPECT_EQ(harness->RingsToWin, 12);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game
