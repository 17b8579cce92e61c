// A session played end to end through the engine's real input path (the Main scene headless on
// the platform runner, mouse clicks and keys injected as a player makes them): the title's new
// game, the name typed into the name entry and confirmed with Enter, a few lines of the story,
// Escape for the pause menu, a save into slot 2, back to the title, and slot 2 loaded again,
// showing the line that was saved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/services/application.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/dialogue/dialog_view.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/input/mobile_controls.h"
#include "game/input/mobile_input.h"
#include "game/persistence/save_data_manager.h"
#include "game/screens/credits_screen.h"
#include "game/screens/frame_components.h"
#include "game/screens/name_entry_screen.h"
#include "game/screens/pause_screen.h"
#include "game/screens/title_screen.h"
#include "game/story/story_manager.h"
#include "tests/game/support/main_scene_fixture.h"

namespace game {
namespace {

class SaveSessionTest : public testing::MainSceneFixture {
  protected:
    void BeforeScene() override {
        GameManager::SetEnvironmentNameSource([this] { return room_; });
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        EventManager::StartListening(events::MoveToEnvironment, roomView_);
    }
    void TearDown() override {
        EventManager::StopListening(events::MoveToEnvironment, roomView_);
        GameManager::SetEnvironmentNameSource({});
        MainSceneFixture::TearDown();
    }

    // What the room's environment view does on "MoveToEnvironment" (the rooms come with the
    // stage): the full screen goes, the room is entered, and on a new entry the story goes to
    // the room's knot.
    void OnMoveToEnvironment(EventMessage* message) {
        room_ = MessageGet<std::string>(message, keys::DestinationKey).value_or("");
        GameManager::Instance()->UnloadActiveScreen();
        if (MessageGet<bool>(message, keys::GoToTopKnot).value_or(true))
            StoryManager::Instance()->GoToKnot(room_);
    }

    // The usable button with this label (several screens have a "Load"), once it is usable.
    engine::Button* ButtonLabelled(const std::string& label) {
        engine::Button* found = nullptr;
        FramesUntil([&] {
            for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
                if (b->gameObject()->name() == label && b->IsInteractable()) found = b;
            return found != nullptr;
        });
        Frames(2);  // laid out and faded in
        return found;
    }
    void ClickLabelled(const std::string& label) {
        engine::Button* button = ButtonLabelled(label);
        ASSERT_NE(button, nullptr) << label;
        Click(*button->gameObject());
    }
    DialogView& View() { return *DialogView::Instance(); }
    bool LineShown() {
        return FramesUntil(
            [&] { return View().clickInputEnabled() && !View().textAnimating; });
    }
    // Space on a whole line: the story goes on to the next one.
    void NextLine() {
        const std::string before = View().currentDialog;
        PressKey(engine::Key::Space);
        ASSERT_TRUE(FramesUntil([&] {
            return View().currentDialog != before && View().clickInputEnabled() &&
                   !View().textAnimating;
        })) << before;
    }
    TitleScreen* Title() { return engine::FindObjectOfType<TitleScreen>(); }

    std::string room_;
    int roomTarget_ = 0;
    EventListener roomView_{&roomTarget_, &room_,
                            [this](EventMessage* m) { OnMoveToEnvironment(m); }};
};

TEST_F(SaveSessionTest, NewGameNameSaveQuitToTitleAndLoadTheSameLine) {
    // The story opens on the title screen.
    ASSERT_TRUE(FramesUntil([&] { return Title() != nullptr; }));
    EXPECT_TRUE(GameManager::Instance()->isStoryProgressionPaused());
    for (const char* label : {"New Game", "Load", "Settings", "Quit"})
        EXPECT_NE(ButtonLabelled(label), nullptr) << label;
    // No pause control over the title.
    engine::GameObject* pauseControl = MobileControls::Instance()->pauseButton();
    Frames(6);
    EXPECT_FALSE(pauseControl->activeSelf());
    // Escape does nothing over the title.
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(engine::FindObjectOfType<PauseScreen>()->isOpen());

    ClickLabelled("New Game");
    ASSERT_TRUE(FramesUntil([&] { return Title() == nullptr; }));
    EXPECT_EQ(room_, "Name_Entry");

    ASSERT_TRUE(LineShown());
    EXPECT_EQ(View().currentDialog, "What name is written on your ticket?");
    PressKey(engine::Key::Space);

    // The name entry: OK waits for text; the name is typed and Enter confirms it.
    NameEntryScreen* entry = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        entry = engine::FindObjectOfType<NameEntryScreen>();
        return entry != nullptr;
    }));
    Frames(15);  // faded in
    EXPECT_FALSE(pauseControl->activeSelf()) << "none over the name entry either";
    EXPECT_FALSE(entry->submitBtn->interactable);
    EXPECT_EQ(entry->submitBtn->gameObject()->name(), "OK");
    engine::Input::InjectText("Wren");
    Frames(2);
    EXPECT_EQ(entry->inputField->text(), "Wren");
    EXPECT_TRUE(entry->submitBtn->interactable);
    PressKey(engine::Key::Return);
    ASSERT_TRUE(FramesUntil([&] { return engine::FindObjectOfType<NameEntryScreen>() == nullptr; }));
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(View().currentDialog, "The name's Wren.");
    EXPECT_EQ(View().nameTagText->text, "Wren");

    Frames(6);
    EXPECT_TRUE(pauseControl->activeSelf()) << "the pause control is back in the story";
    // A few lines of the story.
    NextLine();
    EXPECT_EQ(View().currentDialog.rfind("The overnight train", 0), 0u) << View().currentDialog;
    NextLine();
    const std::string savedLine = View().currentDialog;
    EXPECT_NE(savedLine.find("NOW DEPARTING"), std::string::npos) << savedLine;

    // Escape opens the pause menu; the game's time stands still.
    PressKey(engine::Key::Escape);
    PauseScreen* pause = engine::FindObjectOfType<PauseScreen>();
    EXPECT_TRUE(pause->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    for (const char* label : {"Save", "Load", "Settings", "Title", "Resume"})
        EXPECT_NE(ButtonLabelled(label), nullptr) << label;
    ClickLabelled("Save");
    SaveDataManager* slots = SaveDataManager::Instance();
    ASSERT_TRUE(FramesUntil([&] { return slots->rows().size() == 3; }));
    EXPECT_EQ(slots->titleText->text, "SAVE");
    // Escape leaves the pause menu open while the save screen is up.
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(pause->isOpen());
    Frames(2);
    Click(*slots->rows()[1]->gameObject());
    EXPECT_EQ(slots->rows()[1]->playerName->text, "Wren");
    EXPECT_EQ(slots->rows()[1]->locationName->text, "sleeper corridor");
    ClickLabelled("Back");
    EXPECT_FALSE(slots->gameObject()->activeSelf());

    // Back to the title.
    ClickLabelled("Title");
    ASSERT_TRUE(FramesUntil([&] { return Title() != nullptr; }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(View().gameObject()->activeSelf());

    // Load slot 2 from the title.
    ClickLabelled("Load");
    ASSERT_TRUE(FramesUntil([&] { return slots->rows().size() == 3; }));
    EXPECT_EQ(slots->titleText->text, "LOAD");
    Frames(2);
    EXPECT_FALSE(slots->rows()[0]->button->interactable);
    Click(*slots->rows()[1]->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return Title() == nullptr; }));
    EXPECT_FALSE(slots->gameObject()->activeSelf());
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(View().currentDialog, savedLine);
    EXPECT_EQ(View().nameTagText->text, "Train");
    // The story goes on from there.
    NextLine();
    EXPECT_EQ(View().currentDialog, "Ticket, please. Oh, you're the one in cabin nine.");
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

// The title's buttons glow under the pointer: the halo around "New Game" comes on when the
// mouse is over it and changes the pixels just outside the button; it goes when the mouse
// leaves.
TEST_F(SaveSessionTest, TheTitleButtonsGlowUnderThePointer) {
    engine::Button* button = ButtonLabelled("New Game");
    ASSERT_NE(button, nullptr);
    auto* hover = button->gameObject()->GetComponent<HoverEffect>();
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(hover->glow(), nullptr);
    engine::Vector2 c[4];
    ASSERT_TRUE(engine::GetScreenCorners(*button->gameObject(), c));
    // Just outside the button's right edge, half way up (window pixels, top-left origin).
    const int x = int(c[2].x) + 4, y = options.height - int((c[0].y + c[2].y) / 2);
    auto pixelAt = [&] {
        auto shot = runner->renderer().ReadPixels();
        EXPECT_TRUE(shot);
        return shot ? shot->GetPixel(x, y) : engine::Pixel{};
    };
    engine::Input::InjectMouseMove(5, 5);
    Frames(3);
    const engine::Pixel before = pixelAt();
    EXPECT_FALSE(hover->glow()->activeSelf());

    const float cx = (c[0].x + c[2].x) / 2;
    engine::Input::InjectMouseMove(cx, float(y));
    Frames(3);
    EXPECT_TRUE(hover->glow()->activeSelf());
    const engine::Pixel lit = pixelAt();
    EXPECT_GT(int(lit.r) + lit.g + lit.b, int(before.r) + before.g + before.b + 30)
        << "the halo shows around the button";

    engine::Input::InjectMouseMove(5, 5);
    Frames(3);
    EXPECT_FALSE(hover->glow()->activeSelf());
}

// The title's "Notices" opens the third-party notices over it; Escape closes them and the
// title stays (the pause menu does not open).
TEST_F(SaveSessionTest, TheTitleOpensTheNoticesAndEscapeClosesThem) {
    ClickLabelled("Notices");
    auto* notices = engine::FindObjectOfType<OSSCopyrightScreen>(/*includeInactive=*/true);
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(notices->gameObject()->activeInHierarchy());
    // Drawn over the title: the notices text is what the centre of the window shows.
    EXPECT_GT(notices->gameObject()->GetSiblingIndex(),
              GameManager::Instance()->asyncScreensRoot->GetSiblingIndex());
    PressKey(engine::Key::Escape);
    EXPECT_FALSE(notices->gameObject()->activeInHierarchy());
    EXPECT_NE(Title(), nullptr);
    EXPECT_FALSE(engine::FindObjectOfType<PauseScreen>()->isOpen());
}

}  // namespace
}  // namespace game
