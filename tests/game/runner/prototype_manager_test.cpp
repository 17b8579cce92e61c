// The rulesets harness: a singleton across scene loads that shows its first screen with time
// stopped, picks a ruleset and reloads the scene (which hides the roots and restarts time).
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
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
        PortableAssetsDispatcher::ResetForTests();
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

TEST_F(PrototypeManagerTest, TheRulesetsSceneStartsFrozenOnItsMenuAndRestartsRunningTheTrack) {
    PortableAssetsDispatcher::Bootstrap();
    ASSERT_TRUE(LoadScene("RunnerRulesets")) << ::testing::PrintToString(errors());
    StepFrames(3);
    PrototypeManager* harness = PrototypeManager::Instance();
    ASSERT_NE(harness, nullptr);
    engine::GameObject* menu = harness->sceneRoots.at(0).get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    auto button = [](engine::GameObject* parent, const char* name) -> engine::Button* {
        for (engine::GameObject* o : parent->children())
            if (o->name() == name) return o->GetComponent<engine::Button>();
        return nullptr;
    };
    engine::Button* rings = button(menu, "GetRings");
    ASSERT_NE(rings, nullptr);
    rings->Press();
    StepFrames(5);
    // The scene restarted under the same harness: its menu hidden, time running, the track
    // running the test level.
    EXPECT_EQ(PrototypeManager::Instance(), harness);
    EXPECT_EQ(harness->CurrentRules, PrototypeManager::MinigameRuleset::GetRings);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    engine::GameObject* host = FindObject("HarnessTrack");
    ASSERT_NE(host, nullptr);
    PrototypeTrack* track = host->GetComponent<PrototypeTrack>();
    ASSERT_TRUE(track && track->track());
    EXPECT_TRUE(track->track()->hasLevel());
    engine::GameObject* rules = FindObject("PlayCanvas/Rules");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetComponent<engine::Text>()->text, "Ruleset: Get rings");
    // The scene's own button brings the menu back.
    engine::Button* back = button(FindObject("PlayCanvas"), "MenuButton");
    ASSERT_NE(back, nullptr);
    back->Press();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

}  // namespace
}  // namespace game
