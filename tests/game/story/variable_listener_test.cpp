// The ink variable listeners: evaluation at once or when the story starts, on each change once,
// after a save load, and the base's warning when a subclass has no Evaluate.
#include <gtest/gtest.h>

#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/ink_variable_listener.h"
#include "tests/game/story/story_fixture.h"

namespace game::testing {
namespace {

class ListenerTest : public StoryFixture {
  protected:
    std::string StoryName() const override { return "Clues"; }

    InkVariableListenerBoolean* MakeLamp(std::vector<std::string>& seen) {
        engine::GameObject* object = InstantiateJson(R"({"name": "Lamp", "components": [
            {"type": "InkVariableListenerBoolean", "InkVariable": "lampLit",
             "activeWhileTrue": [{"ref": "Glow"}]}],
            "children": [{"name": "Glow"}]})");
        auto* listener = object->GetComponent<InkVariableListenerBoolean>();
        listener->OnTrue = [&seen] { seen.push_back("true"); };
        listener->OnFalse = [&seen] { seen.push_back("false"); };
        return listener;
    }
};

TEST_F(ListenerTest, EvaluatesAtOnceThenOnceForEachChangeAcrossADisableAndEnable) {
    std::vector<std::string> seen;
    InkVariableListenerBoolean* lamp = MakeLamp(seen);
    // Hooks are set after the object was made, so the first evaluation reached only the glow.
    EXPECT_FALSE(lamp->gameObject()->Find("Glow")->activeSelf());
    story()->GoToKnot("LightLamp");
    EXPECT_EQ(seen, (std::vector<std::string>{"true"}));
    EXPECT_TRUE(lamp->gameObject()->Find("Glow")->activeSelf());

    lamp->SetEnabled(false);
    story()->GoToKnot("DouseLamp");  // not heard while disabled
    EXPECT_EQ(seen.size(), 1u);
    lamp->SetEnabled(true);  // evaluates again on enable
    EXPECT_EQ(seen, (std::vector<std::string>{"true", "false"}));
    story()->GoToKnot("LightLamp");
    EXPECT_EQ(seen, (std::vector<std::string>{"true", "false", "true"}));  // once, not twice
}

TEST_F(ListenerTest, ASaveLoadEvaluatesTheLoadedValueAndAnEmptyHookDoesNothing) {
    std::vector<std::string> seen;
    InkVariableListenerBoolean* lamp = MakeLamp(seen);
    story()->GoToKnot("LightLamp");
    const std::string lit = story()->GetStoryStateJson();
    story()->GoToKnot("DouseLamp");
    seen.clear();
    ASSERT_TRUE(story()->LoadStoryState(lit, false));
    EXPECT_TRUE(seen.empty());  // a load fires no change
    EventManager::TriggerEvent(events::LoadedSaveState);
    EXPECT_EQ(seen, (std::vector<std::string>{"true"}));

    lamp->OnFalse = nullptr;
    story()->GoToKnot("DouseLamp");
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(lamp->gameObject()->Find("Glow")->activeSelf());
}

TEST_F(ListenerTest, TheBaseWarnsOnEveryEvaluation) {
    InstantiateJson(R"({"name": "Bare", "components": [
        {"type": "InkVariableListener", "InkVariable": "lampLit"}]})");
    story()->GoToKnot("LightLamp");
    const std::string expected =
        "Tried to evaluate Ink Variable lampLit, but Bare's Ink Variable Listener hasn't "
        "implemented an override!";
    const std::vector<std::string> logged = warnings();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), expected), 2);
}

// A listener enabled before the story exists waits for "StoryInitialized"; destroyed before
// the story starts, it is never reached.
class EarlyListenerTest : public StoryFixture {
  protected:
    void SetUp() override { engine::testing::EngineFixture::SetUp(); }
    void TearDown() override { engine::testing::EngineFixture::TearDown(); }
};

TEST_F(EarlyListenerTest, WaitsForTheStoryAndADestroyedOneIsNotReached) {
    engine::RegisterUITypes();
    RegisterGameTypes();
    WriteContentFile("Story/Clues.json",
                     ReadFile(std::string(NIGHTCAR_STORY_TEST_DIR) + "/Clues.json"));
    ASSERT_TRUE(LoadSceneJson("Early", R"({"objects": [
        {"name": "EventManager", "components": [{"type": "EventManager"}]},
        {"name": "Kept", "components": [{"type": "InkVariableListenerBoolean", "InkVariable": "lampLit"}]},
        {"name": "Gone", "components": [{"type": "InkVariableListenerBoolean", "InkVariable": "lampLit"}]},
        {"name": "StoryManager", "components": [{"type": "StoryManager",
            "inkJSONAsset": {"asset": "Story/Clues"}}]}
    ]})"));
    auto* kept = FindObject("Kept")->GetComponent<InkVariableListenerBoolean>();
    EXPECT_FALSE(kept->isListening());
    engine::Destroy(FindObject("Gone"));
    StepFrames(1);
    EXPECT_EQ(EventManager::Instance()->ListenerCount(events::StoryInitialized), 1u);
    StoryManager::Instance()->StartStory();
    EXPECT_TRUE(kept->isListening());
}

}  // namespace
}  // namespace game::testing
