// The dialogue box's taps and keys through the engine's input as a player gives them (the
// headless platform runner, MobileControls, MobileInput, fixed clock): a press of Space, the mouse
// or a finger counts only on the line (or the reveal) it went down on, and the choices are on the
// keyboard's menu navigation beside the number keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/input.h"
#include "engine/ui/key_navigation.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/input/mobile_input.h"
#include "game/screens/pause_screen.h"
#include "game/story/story_manager.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game {
namespace {

class DialogInputTest : public testing::MainSceneFixture {
  protected:
    DialogInputTest() {
        options.skipTitle = true;
        options.draw = false;
        options.maxFrames = 900;
    }

    DialogView& view() { return *DialogView::Instance(); }
    bool TakesTaps() {
        return view().gameObject()->activeInHierarchy() && view().clickInputEnabled() &&
               GameManager::Instance()->CanAdvanceStory();
    }
    // Frames until a line is whole and a tap would continue the story.
    bool LineWhole() {
        return FramesUntil([&] { return TakesTaps() && !view().textAnimating; });
    }
    // Reads on (a tap on each whole line) until the story offers `count` choices and they are
    // up and laid out.
    bool PlayToChoices(size_t count) {
        ink::Story* story = StoryManager::Instance()->story();
        const bool up = FramesUntil(
            [&] {
                if (story->currentChoices().size() == count &&
                    !view().fullscreenSkipButton->gameObject()->activeSelf())
                    return true;
                if (TakesTaps() && !view().textAnimating) view().OnClickContinue();
                return false;
            },
            3000);
        Frames(2);
        return up;
    }
    // The label of the choice the keyboard has selected ("" for none).
    static std::string SelectedChoice() {
        engine::Selectable* s = engine::KeyNavigation::selected();
        DialogChoiceButton* b =
            s ? s->gameObject()->GetComponentInParent<DialogChoiceButton>() : nullptr;
        return b ? b->_text->text : "";
    }
};

// One way of tapping: `hold(true)` puts it down, `hold(false)` lifts it, each given three frames:
// the engine's input takes a frame, MobileControls hands it to MobileInput on the next, and the
// box reads it on that frame or the one after (its place in the update order).
struct Device {
    const char* name;
    std::function<void(bool)> hold;
};

TEST_F(DialogInputTest, APressCountsOnlyOnTheLineOrRevealItWentDownOn) {
    const auto boxCentre = [this] { return CentreOf(*view().mainText->gameObject()); };
    const Device devices[] = {
        {"Space", [](bool down) { engine::Input::InjectKey(engine::Key::Space, down); }},
        {"mouse",
         [boxCentre](bool down) {
             auto [x, y] = boxCentre();
             engine::Input::InjectMouseMove(x, y);
             engine::Input::InjectMouseButton(0, down, x, y);
         }},
        {"touch",
         [boxCentre](bool down) {
             auto [x, y] = boxCentre();
             engine::Input::InjectTouch(
                 0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, x, y);
         }},
    };
    StoryManager* story = StoryManager::Instance();
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        auto hold = [&](bool down) {
            device.hold(down);
            Frames(3);
        };
        ASSERT_TRUE(LineWhole());
        const std::string a = view().currentDialog;

        // Down on line A; the story moves on to B (as an auto-advance or a timed step would)
        // and the release lands on B's reveal a frame later: it neither skips it nor goes on.
        hold(true);
        ASSERT_EQ(view().currentDialog, a) << "a press alone does nothing";
        story->Continue();
        ASSERT_TRUE(FramesUntil([&] { return view().currentDialog != a && view().textAnimating; }));
        const std::string b = view().currentDialog;
        Frames(1);
        hold(false);
        EXPECT_EQ(view().currentDialog, b);
        EXPECT_FALSE(view().skipCalled);
        EXPECT_TRUE(view().textAnimating) << "the reveal was skipped by a press made before it";

        // Down during B's reveal, held until the reveal has ended by itself: the release does
        // not go on past the line it was meant to complete.
        hold(true);
        ASSERT_TRUE(LineWhole());
        hold(false);
        Frames(2);
        EXPECT_EQ(view().currentDialog, b);

        // A fresh press and release on the whole line goes on.
        hold(true);
        hold(false);
        ASSERT_TRUE(FramesUntil([&] { return view().currentDialog != b; }));
    }
}

// The choices are a menu for the keyboard: nothing is selected before a navigation key, the
// arrows then Enter take the second one, and that Enter is not also a tap on the line it brings;
// Space does not take a selected choice, and the number keys still work beside the selection.
TEST_F(DialogInputTest, ArrowsAndEnterTakeAChoiceAndTheNumberKeysStillWork) {
    ink::Story* story = StoryManager::Instance()->story();
    ASSERT_TRUE(LineWhole());
    StoryManager::Instance()->GoToKnot("cabin_nine");
    ASSERT_TRUE(PlayToChoices(4)) << view().currentDialog;  // the grid
    ASSERT_TRUE(view().tooManyChoicesView->gameObject()->activeInHierarchy());
    EXPECT_EQ(SelectedChoice(), "");
    // The pause menu over the choices takes the keys while it is open.
    PauseScreen* pause = engine::FindObjectOfType<PauseScreen>();
    ASSERT_NE(pause, nullptr);
    PressKey(engine::Key::Escape);
    ASSERT_TRUE(FramesUntil([&] { return pause->isOpen() && !pause->isTransitioning; }));
    engine::KeyNavigationScope* scope = engine::KeyNavigation::ActiveScope();
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->gameObject()->IsChildOf(pause->gameObject()) ||
                scope->gameObject() == pause->gameObject())
        << scope->gameObject()->path();
    PressKey(engine::Key::Escape);
    ASSERT_TRUE(FramesUntil([&] { return !pause->isOpen() && !pause->isTransitioning; }));
    EXPECT_EQ(engine::KeyNavigation::ActiveScope()->gameObject(),
              view().tooManyChoicesView->gameObject());
    PressKey(engine::Key::Right);
    EXPECT_EQ(SelectedChoice(), "The bunk");
    PressKey(engine::Key::Right);
    ASSERT_EQ(SelectedChoice(), "The window");
    PressKey(engine::Key::Return);
    EXPECT_EQ(view().currentDialog.rfind("Two fingertips", 0), 0u) << view().currentDialog;
    EXPECT_TRUE(view().textAnimating);
    EXPECT_FALSE(view().skipCalled);
    Frames(5);
    EXPECT_EQ(view().currentDialog.rfind("Two fingertips", 0), 0u) << view().currentDialog;

    ASSERT_TRUE(PlayToChoices(2));  // the list
    PressKey(engine::Key::Down);
    EXPECT_EQ(SelectedChoice(), "Look under the bunk");
    PressKey(engine::Key::Space, 3);
    EXPECT_EQ(story->currentChoices().size(), 2u) << "Space takes no choice";
    PressKey(engine::Key::Num2);
    EXPECT_EQ(view().currentDialog, "You decide the puzzle can wait until daylight.");
}

}  // namespace
}  // namespace game
