// MainSceneFixture: a shipped scene (the Main scene unless told otherwise) booted on the headless
// platform runner with the game executable's own start-up steps, on a fixed clock, in the test's
// own data folder. Input goes in through the engine's input as a player's would.
//
//   class MyTest : public game::testing::MainSceneFixture {
//     protected:
//       MyTest() { options.width = 854; options.height = 480; options.draw = false; }
//   };
//
// A fixture with set-up of its own overrides the hooks (BeforeRun: before the runner starts;
// BeforeScene: before the scene loads) or extends SetUp/TearDown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/ui_probe.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_types.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "tests/game/support/title_skip.h"
#include "tests/support/engine_fixture.h"

namespace game::testing {

struct MainSceneOptions {
    int width = 960, height = 540;  // window pixels
    double fixedDt = 1.0 / 30;      // a slow device's frame rate keeps the runs short
    bool mobile = false;            // `nightcar --mobile`: a touch device, no mouse
    // Off where no pixel is read: a frame stepped without drawing costs a fraction.
    bool draw = true;
    // Step past the title screen and start the story at "Opening" (SkipTitleToOpening).
    bool skipTitle = false;
    std::string scene = "Main";
    int maxFrames = 300;  // FramesUntil's default limit
};

class MainSceneFixture : public engine::testing::EngineFixture {
  protected:
    // Set by a derived fixture's constructor (or its SetUp before this one runs).
    MainSceneOptions options;
    std::unique_ptr<engine::PlatformRunner> runner;

    virtual void BeforeRun() {}
    virtual void BeforeScene() {}

    void SetUp() override {
        EngineFixture::SetUp();
        BeforeRun();
        MobileInput::ResetForTests();
        BackStack::ResetForTests();
        engine::PlatformOptions o;
        o.headless = true;
        // The run the runner starts clears the data folder override: it is named again here.
        o.dataDir = dataDir().string();
        o.fixedDt = options.fixedDt;
        o.windowWidth = options.width;
        o.windowHeight = options.height;
        o.mobile = options.mobile;
        std::string error;
        runner = engine::PlatformRunner::Create(o, error, &engine());
        ASSERT_TRUE(runner) << error;
        engine::RegisterUITypes();
        RegisterGameTypes();
        PortableAssetsDispatcher::Bootstrap();
        MobileControls::Bootstrap();
        engine::RenderPasses::SetRenderer(options.draw ? &runner->renderer() : nullptr);
        BeforeScene();
        ASSERT_TRUE(LoadScene(options.scene)) << ::testing::PrintToString(errors());
        if (options.skipTitle) ASSERT_TRUE(SkipTitleToOpening([&] { Frames(1); }));
    }
    void TearDown() override {
        engine::RenderPasses::SetRenderer(nullptr);
        runner.reset();
        MobileInput::ResetForTests();
        BackStack::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame();
    }
    // Frames until condition holds (checked after each frame); false after maxFrames
    // (options.maxFrames when not given).
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = -1) {
        if (maxFrames < 0) maxFrames = options.maxFrames;
        for (int i = 0; i < maxFrames; ++i) {
            runner->StepFrame();
            if (condition()) return true;
        }
        return false;
    }

    // The centre of an object's laid-out rect, in window pixels from the top-left.
    std::pair<float, float> CentreOf(const engine::GameObject& object) const {
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(object, c)) << object.name();
        return {(c[0].x + c[2].x) / 2, float(options.height) - (c[0].y + c[2].y) / 2};
    }
    // The mouse moves there, presses for two frames and releases. MobileControls passes what
    // it saw on to MobileInput one frame later, so two frames after the release it has landed.
    void ClickAt(float x, float y) {
        engine::Input::InjectMouseMove(x, y);
        engine::Input::InjectMouseButton(0, true, x, y);
        Frames(2);
        engine::Input::InjectMouseButton(0, false, x, y);
        Frames(2);
    }
    void Click(const engine::GameObject& object) {
        auto [x, y] = CentreOf(object);
        ClickAt(x, y);
    }
    // A finger down on the object's centre for a frame, then lifted.
    void Tap(const engine::GameObject& object) {
        auto [x, y] = CentreOf(object);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, x, y);
        Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, x, y);
        Frames(2);
    }
    // The one visible control showing `label` (UiProbe), clicked at its centre.
    void Press(const std::string& label) {
        std::string error;
        auto element = engine::UiProbe::FindPressable(label, error);
        ASSERT_TRUE(element) << error;
        ClickAt(element->x + element->width / 2, element->y + element->height / 2);
    }
    // The key held for `frames` frames, then released for as many.
    void PressKey(engine::Key key, int frames = 2) {
        engine::Input::InjectKey(key, true);
        Frames(frames);
        engine::Input::InjectKey(key, false);
        Frames(frames);
    }
};

}  // namespace game::testing
