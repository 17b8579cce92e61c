// The dialogue box's taps and keys through the engine's input as a player gives them (the
// headless platform runner, MobileControls, MobileInput, fixed clock): a press of Space, the mouse
// or a finger counts only on the line (or the reveal) it went down on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/input.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/input/mobile_input.h"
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
};

// One way of tapping: `hold(true)` puts it down, `hold(false)` lifts it, each given three frames:
// the engine's input takes a frame, MobileControls hands it to MobileInput on the next, and the
// box reads it on that frame or the one after (its place in the update order).
struct Device {
    const char* name;
    std::function<void(DialogInputTest&, bool)> hold;
};

TEST_F(DialogInputTest, APressCountsOnlyOnTheLineOrRevealItWentDownOn) {
    const auto boxCentre = [this] { return CentreOf(*view().mainText->gameObject()); };
    const Device devices[] = {
        {"Space", [](DialogInputTest&, bool down) { engine::Input::InjectKey(engine::Key::Space, down); }},
        {"mouse",
         [boxCentre](DialogInputTest&, bool down) {
             auto [x, y] = boxCentre();
             engine::Input::InjectMouseMove(x, y);
             engine::Input::InjectMouseButton(0, down, x, y);
         }},
        {"touch",
         [boxCentre](DialogInputTest&, bool down) {
             auto [x, y] = boxCentre();
             engine::Input::InjectTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                                        x, y);
         }},
    };
    StoryManager* story = StoryManager::Instance();
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        auto hold = [&](bool down) {
            device.hold(*this, down);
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

}  // namespace
}  // namespace game
