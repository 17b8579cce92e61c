/*
 * Steps a live engine frame by frame and checks what happens in which frame. The first test has
 * callbacks append names to a shared list and compares that list with the expected order of a
 * single recorded frame. The others check the frame counter, the clock and the rule of one engine
 * at a time, then that a tween stops writing once its target is destroyed. All of them rely on the
 * fixture for the engine and the stepping.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tween/tween.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class Frame : public EngineFixture {};

// One frame in which every step has something to do records the documented order.
TEST_F(Frame, StepsRunInTheDocumentedOrder) {
    WriteContentFile("scenes/Next.json", R"({"objects": []})");
    std::vector<std::string> order;
    // Stays off during the first frame, in which the hooks already run, so that only the second
    // one is recorded.
    bool recording = false;
    auto note = [&](const char* what) {
        if (recording) order.push_back(what);
    };
    engine().AddFrameHook(FramePhase::Render, [&] { note("render"); });
    engine().AddFrameHook(FramePhase::Layout, [&] { note("layout"); });
    engine().AddFrameHook(FramePhase::Input, [&] { note("input"); });
    SceneManager::AddSceneLoadedListener([&](Scene&, LoadSceneMode) { note("scene load"); });

    bool go = false;
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Probe>()->onDestroy = [&](Probe&) { note("deferred destroy"); };
    DontDestroyOnLoad(victim);
    auto* driver = GameObject::Create("Driver")->AddComponent<Probe>();
    // Captures nothing: a coroutine's frame keeps its parameters, but not the closure object.
    auto waiting = [](bool& flag, std::function<void(const char*)> n) -> Sequence {
        co_await WaitUntil([&flag] { return flag; });
        n("sequences");
    };
    driver->StartSequence(waiting(go, note));
    driver->onUpdate = [&](Probe&) {
        if (!recording) return;
        note("update");
        // Releases the waiting sequence. Were sequences stepped before updates, its note would be
        // missing from the one recorded frame.
        go = true;
        float v = 0;
        TweenManager::Instance()
            .To(
                nullptr, [v] { return v; }, [](float) {}, 1, 0)
            .OnComplete([&] { note("tweens"); });
        engine().RunAtEndOfFrame([&] { note("end of frame"); });
        Destroy(victim);
        SceneManager::LoadScene("Next");
    };
    StepFrames(1);
    recording = true;
    StepFrames(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"input", "update", "sequences", "tweens", "end of frame",
                                        "deferred destroy", "scene load", "layout", "render"}));
}

TEST_F(Frame, TimeAdvancesByTheStepAndOnlyOneEngineRuns) {
    StepFrames(3, 0.25f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    StepSeconds(1, 0.3f);  // four frames
    EXPECT_EQ(Time::frameCount(), 7);
    // The count runs on from 7 to 10; the condition that never holds then uses up its limit of 5
    // frames, giving 15.
    EXPECT_TRUE(StepUntil([] { return Time::frameCount() == 10; }));
    EXPECT_FALSE(StepUntil([] { return false; }, 5));
    EXPECT_EQ(Time::frameCount(), 15);
    EXPECT_THROW(Engine second, std::logic_error);
    EXPECT_EQ(Engine::Current(), &engine());
}

TEST_F(Frame, DestroyedTargetsLoseTheirTweens) {
    auto* probe = GameObject::Create("Lamp")->AddComponent<Probe>();
    int writes = 0;
    TweenManager::Instance().To(
        probe, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 1);
    StepFrames(3);
    EXPECT_GT(writes, 0);
    Destroy(probe->gameObject());
    StepFrames(1);  // still live (and tweened) until the end of this frame
    // Counted after the frame of the Destroy call, since that frame may still write.
    int before = writes;
    StepFrames(3);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(TweenManager::Instance().IsTweening(probe));
}

}  // namespace
}  // namespace engine::testing
