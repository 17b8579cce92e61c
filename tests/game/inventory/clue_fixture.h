// ClueFixture: the shipped Main scene on the headless platform runner (fixed clock), playing
// the clue test story (tests/game/story/stories/Clues.ink) in place of the shipped one. Clicks
// go in through the engine's input like a player's; Escape likewise.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/resources.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/story/story_manager.h"
#include "tests/support/engine_fixture.h"

namespace game::testing {

class ClueFixture : public engine::testing::EngineFixture {
  protected:
    static constexpr int kWidth = 854, kHeight = 480;

    void SetUp() override {
        EngineFixture::SetUp();
        MobileInput::ResetForTests();
        BackStack::ResetForTests();
        engine::PlatformOptions o;
        o.headless = true;
        o.dataDir = dataDir().string();
        o.fixedDt = 1.0 / 30;
        o.windowWidth = kWidth;
        o.windowHeight = kHeight;
        std::string error;
        runner = engine::PlatformRunner::Create(o, error, &engine());
        ASSERT_TRUE(runner) << error;
        engine::RegisterUITypes();
        RegisterGameTypes();
        PortableAssetsDispatcher::Bootstrap();
        MobileControls::Bootstrap();
        engine::RenderPasses::SetRenderer(&runner->renderer());
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
        Frames(2);
        // The shipped story opens on the title screen; take it down before the clue story runs.
        for (int i = 0; i < 120; ++i) {
            GameManager* game = GameManager::Instance();
            if (game && game->asyncScreensRoot && !game->asyncScreensRoot->children().empty()) {
                game->UnloadActiveScreen();
                Frames(1);
                break;
            }
            Frames(1);
        }
        // The clue story in place of the shipped one.
        story()->inkJSONAsset = std::make_shared<engine::TextAsset>(
            "Clues", ReadFile(std::string(NIGHTCAR_STORY_TEST_DIR) + "/Clues.json"));
        story()->StartStory();
        Frames(2);
        EventManager::StartListening(events::ScreenOverlayUpdate,
                                     EventListener(this, &overlayKey_, [this](EventMessage* m) {
                                         overlays += MessageGet<bool>(m, keys::isScreenActive)
                                                         .value_or(false)
                                                         ? "+"
                                                         : "-";
                                     }));
    }
    void TearDown() override {
        engine::RenderPasses::SetRenderer(nullptr);
        runner.reset();
        MobileInput::ResetForTests();
        BackStack::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in) << "cannot read " << path;
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    StoryManager* story() { return StoryManager::Instance(); }
    DialogView& view() { return *DialogView::Instance(); }
    std::string Variable(const std::string& name) {
        return story()->GetVariableState(name).ToString();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runner->StepFrame();
    }
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            runner->StepFrame();
            if (condition()) return true;
        }
        return false;
    }
    static std::pair<float, float> CentreOf(const engine::GameObject& object) {
        engine::Vector2 c[4];
        EXPECT_TRUE(engine::GetScreenCorners(object, c)) << object.name();
        return {(c[0].x + c[2].x) / 2, float(kHeight) - (c[0].y + c[2].y) / 2};
    }
    // One click (press and release) on the object's centre.
    void Click(const engine::GameObject& object) {
        Frames(1);  // laid out
        auto [x, y] = CentreOf(object);
        engine::Input::InjectMouseMove(x, y);
        engine::Input::InjectMouseButton(0, true, x, y);
        Frames(2);
        engine::Input::InjectMouseButton(0, false, x, y);
        Frames(2);
    }
    // A tap on the box (Space), once the current line is whole.
    void Advance() {
        ShownLine();
        engine::Input::InjectKey(engine::Key::Space, true);
        Frames(2);
        engine::Input::InjectKey(engine::Key::Space, false);
        Frames(2);
    }
    void Press(engine::Key key) {
        engine::Input::InjectKey(key, true);
        Frames(2);
        engine::Input::InjectKey(key, false);
        Frames(2);
    }
    void PressEscape() {
        engine::Input::InjectKey(engine::Key::Escape, true);
        Frames(2);
        engine::Input::InjectKey(engine::Key::Escape, false);
        Frames(2);
    }
    // The line the box shows once it has been revealed.
    std::string ShownLine() {
        FramesUntil([&] { return !view().textAnimating && !view().currentDialog.empty(); });
        return view().currentDialog;
    }

    std::unique_ptr<engine::PlatformRunner> runner;
    // "+" / "-" for each "ScreenOverlayUpdate" with true / false.
    std::string overlays;

  private:
    static inline const char overlayKey_ = 0;
};

}  // namespace game::testing
