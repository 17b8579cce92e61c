// ClueFixture: the shipped Main scene on the headless platform runner (fixed clock), playing
// the clue test story (tests/game/story/stories/Clues.ink) in place of the shipped one. Clicks
// go in through the engine's input like a player's; Escape likewise.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/services/resources.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/story/story_manager.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game::testing {

class ClueFixture : public MainSceneFixture {
  protected:
    ClueFixture() {
        options.width = 854;
        options.height = 480;
    }

    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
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

    // One click (press and release) on the object's centre.
    void Click(const engine::GameObject& object) {
        Frames(1);  // laid out
        MainSceneFixture::Click(object);
    }
    // A tap on the box (Space), once the current line is whole.
    void Advance() {
        ShownLine();
        PressKey(engine::Key::Space);
    }
    void Press(engine::Key key) { PressKey(key); }
    void PressEscape() { PressKey(engine::Key::Escape); }
    // The line the box shows once it has been revealed.
    std::string ShownLine() {
        FramesUntil([&] { return !view().textAnimating && !view().currentDialog.empty(); });
        return view().currentDialog;
    }

    // "+" / "-" for each "ScreenOverlayUpdate" with true / false.
    std::string overlays;

  private:
    static inline const char overlayKey_ = 0;
};

}  // namespace game::testing
