// The menus driven by the keyboard alone on the shipped Main scene (headless platform runner,
// fixed clock): the title opens Settings and comes back; the extras pages keep their own keys;
// the story in play has no navigable screen until the pause menu opens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/application.h"
#include "engine/services/player_prefs.h"
#include "engine/ui/key_navigation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_types.h"
#include "game/input/back_stack.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/screens/extras_progress.h"
#include "game/screens/extras_screens.h"
#include "game/screens/pause_screen.h"
#include "game/screens/settings_screen.h"
#include "game/screens/title_screen.h"
#include "tests/game/screens/title_fixture.h"

namespace game {
namespace {

// Drives the running menus with single key presses and reads the result from
// engine::KeyNavigation's static selection and from the screens found in the scene. The base
// fixture has already waited for the title, so each test starts there. TabTo walks the selection
// to a control by its object name, a confirm key then activates it, and FramesUntil waits for the
// screen to open or close. An empty selection name is a result in itself: it shows that the keys
// belong to no navigable control at that moment.
class KeyNavigationScreensTest : public testing::TitleFixture {
  protected:
    // Set in the constructor because the base SetUp steps this many extra frames once it has found
    // the title.
    KeyNavigationScreensTest() { settleFrames = 2; }

    void Key(engine::Key key) { PressKey(key, 1); }
    // No selection reads as "", so an unnamed selected object would look the same as none.
    static std::string Selected() {
        engine::Selectable* s = engine::KeyNavigation::selected();
        return s ? s->gameObject()->name() : "";
    }
    // Tabs until the named control is selected (the menus' button lists may grow).
    bool TabTo(const std::string& name) {
        // The limit turns a missing name into a failed test instead of an endless loop. Tab comes
        // before the check, so a control that is already selected counts only when a press lands
        // on it again.
        for (int i = 0; i < 30; ++i) {
            Key(engine::Key::Tab);
            if (Selected() == name) return true;
        }
        return false;
    }
};

TEST_F(KeyNavigationScreensTest, TheTitleOpensSettingsAndComesBackWithKeysOnly) {
    EXPECT_EQ(Selected(), "") << "nothing shows before a navigation key";
    Key(engine::Key::Right);
    EXPECT_NE(Selected(), "") << "the first arrow shows the selection on the title";
    ASSERT_TRUE(TabTo("Settings"));
    Key(engine::Key::Return);
    SettingsScreen* settings = SettingsScreen::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return settings->gameObject()->activeInHierarchy(); }, 30));
    Frames(1);
    EXPECT_EQ(Selected(), "") << "the covered title's selection hides";

    ASSERT_TRUE(TabTo("Back"));
    Key(engine::Key::Return);
    EXPECT_TRUE(FramesUntil([&] { return !settings->gameObject()->activeInHierarchy(); }, 30));
    EXPECT_NE(engine::FindObjectOfType<TitleScreen>(), nullptr);
    ASSERT_TRUE(TabTo("Settings")) << "the title takes the keys again";
}

TEST_F(KeyNavigationScreensTest, TheExtrasPagesKeepTheirOwnKeys) {
    ASSERT_TRUE(TabTo("Extras"));
    // The keypad's Enter is used here and Return in the other tests, so both confirm keys are
    // covered.
    Key(engine::Key::KeypadEnter);
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<ExtrasScreen>() != nullptr; }));
    Frames(2);
    Key(engine::Key::Down);
    Key(engine::Key::Tab);
    EXPECT_EQ(Selected(), "") << "no second selection over the extras' own";
}

TEST_F(KeyNavigationScreensTest, NewGameByKeysLeavesTheStoryItsKeys) {
    ASSERT_TRUE(TabTo("New Game"));
    Key(engine::Key::Return);
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<TitleScreen>() == nullptr; }));
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<DialogView>() != nullptr; }))
        << "the story is running";
    Frames(10);
    // A null scope means that no open screen takes navigation keys; on failure the message gives
    // the path of the one that does.
    engine::KeyNavigationScope* scope = engine::KeyNavigation::ActiveScope();
    EXPECT_EQ(scope, nullptr) << (scope ? scope->gameObject()->path() : "");
    Key(engine::Key::Right);
    Key(engine::Key::Return);
    EXPECT_EQ(Selected(), "");
}

TEST_F(KeyNavigationScreensTest, ThePauseMenuAnswersTheKeysInPlay) {
    ASSERT_TRUE(TabTo("New Game"));
    Key(engine::Key::Return);
    ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<DialogView>() != nullptr; }));
    PauseScreen* pause = engine::FindObjectOfType<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    // The press sits inside the condition, so Escape is repeated while the menu stays closed.
    // isOpen is read right after each press, which ends the wait before another Escape is sent to
    // the open menu.
    ASSERT_TRUE(FramesUntil(
        [&] {
            Key(engine::Key::Escape);
            return pause->isOpen();
        },
        60));
    Frames(15);
    ASSERT_TRUE(TabTo("Resume"));
    Key(engine::Key::Return);
    EXPECT_TRUE(FramesUntil([&] { return !pause->isOpen(); }, 30));
    Frames(1);
    EXPECT_EQ(Selected(), "") << "the closed menu's selection hides";
}

}  // namespace
}  // namespace game
