// The dialogue box on the shipped Main scene (taps and Space through the emulated input, reveal,
// choices), the letter reveal's timing on a bare label, and the choice marker.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/dialogue/dialog_view.h"
#include "game/input/mobile_input.h"
#include "game/story/dialog_port.h"
#include "game/story/story_manager.h"
#include "tests/game/support/title_skip.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// A fixed clock step that adds up exactly.
constexpr float kDt = 1.0f / 64.0f;

class RevealTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
    }
    AnimateTextVertex* Label(const std::string& text) {
        engine::GameObject* canvas = InstantiateJson(R"({"name": "Canvas", "rect": {},
            "components": [{"type": "Canvas"}],
            "children": [{"name": "Label", "rect": {"sizeDelta": [1600, 200]},
                "components": [{"type": "Text", "fontSize": 32}, {"type": "AnimateTextVertex"}]}]})");
        auto* animator = canvas->Find("Label")->GetComponent<AnimateTextVertex>();
        animator->m_TextComponent()->text = text;
        StepFrames(1, kDt);  // started
        return animator;
    }
};

TEST_F(RevealTest, TwentyLettersWithTheDefaultsCompleteAfterTwoPointNineSeconds) {
    AnimateTextVertex* animator = Label("abcdefghijklmnopqrst");
    EXPECT_FLOAT_EQ(animator->duration, 1.0f);
    EXPECT_FLOAT_EQ(animator->letterDelay, 0.1f);
    animator->AnimateText();
    ASSERT_TRUE(animator->animating);
    StepSeconds(2.85f, kDt);
    EXPECT_TRUE(animator->animating);
    StepSeconds(0.0625f, kDt);  // 2.9125 s
    EXPECT_FALSE(animator->animating);
}

TEST_F(RevealTest, SkipFinishesInTheNextFrameAndPausedTimeDoesNotCount) {
    AnimateTextVertex* animator = Label("The night train");
    animator->AnimateText();
    engine::Time::SetTimeScale(0);
    StepSeconds(5, kDt);
    EXPECT_TRUE(animator->animating);
    engine::Time::SetTimeScale(1);
    animator->Skip();
    EXPECT_TRUE(animator->skipCalled);
    StepFrames(1, kDt);
    EXPECT_FALSE(animator->animating);
    EXPECT_FALSE(animator->skipCalled);
    // Every letter is whole: alpha at 255.
    for (const auto& mesh : animator->m_TextComponent()->textInfo().meshInfo)
        for (const auto& c : mesh.colors32) EXPECT_EQ(c.a, 255);
}

TEST_F(RevealTest, AnEmptyTextEndsAtOnceAndMobileSkipsTheReveal) {
    AnimateTextVertex* animator = Label("");
    animator->AnimateText();
    EXPECT_FALSE(animator->animating);

    animator->m_TextComponent()->text = "Hello";
    engine::Application::SetMobileOverride(true);
    auto handle = animator->StartSequence(animator->AnimateTextSequence());
    engine::Application::SetMobileOverride(std::nullopt);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(animator->animating);
}

TEST(ChoiceMarker, RemovesAMarkerAtTheEndAndNamesItsType) {
    struct Case {
        std::string text, label, type;
    } cases[] = {
        {"Look under the bunk >>>>LuggageChoice", "Look under the bunk", "Luggage"},
        {"Show it >>>>InventoryChoice", "Show it", "Inventory"},
        {"Plain choice", "Plain choice", ""},
        {">>>>LuggageChoice then more", ">>>>LuggageChoice then more", ""},  // not at the end
        {"Odd >>>> Map Choice", "Odd", "Map"},
        {"Go >>>>a >>>>MapChoice", "Go", "a Map"},  // the marker runs from the first ">>>>"
        {"Go >>>>a\nthen >>>>MapChoice", "Go >>>>a\nthen", "Map"},  // on the last line
        {">>>>Choice", "", ""},
        {"Choice", "Choice", ""},
    };
    for (const Case& c : cases) {
        auto parsed = DialogChoiceButton::ParseMarker(c.text);
        EXPECT_EQ(parsed.label, c.label) << c.text;
        EXPECT_EQ(parsed.type, c.type) << c.text;
    }
}

// The Main scene with its dialogue box; input goes through MobileInput as the desktop bridge
// would write it.
class DialogBoxTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        RegisterGameTypes();
        MobileInput::ResetForTests();
        ASSERT_TRUE(LoadScene("Main")) << ::testing::PrintToString(errors());
        ASSERT_TRUE(testing::SkipTitleToOpening([&] { StepFrames(1); }));
        ASSERT_NE(view(), nullptr);
        // The story's first room arrives on a later frame; its first line opens the box.
        ASSERT_TRUE(StepUntil([&] { return view()->gameObject()->activeInHierarchy(); }, 30));
    }
    void TearDown() override {
        MobileInput::ResetForTests();
        PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }
    DialogView* view() { return DialogView::Instance(); }
    std::string shown() { return view()->mainText->text; }
    // A press and release of Space, one frame each, committed like the writer would.
    void PressSpace() {
        MobileInput::SetKey(KeyCode::Space, true);
        MobileInput::Commit();
        StepFrames(1);
        MobileInput::SetKey(KeyCode::Space, false);
        MobileInput::Commit();
        StepFrames(1);
        MobileInput::Commit();
    }
    bool WaitRevealed() {
        return StepUntil([&] { return !view()->textAnimating && view()->clickInputEnabled(); },
                         1200);
    }
    // Plays on as a player would (a tap whenever the line is whole) until the story offers
    // count choices; holds, pictures and establishing shots take their time.
    bool PlayToChoices(size_t count) {
        StoryManager* story = StoryManager::Instance();
        for (int frame = 0; frame < 3000; ++frame) {
            if (story->story()->currentChoices().size() == count &&
                !view()->fullscreenSkipButton->gameObject()->activeSelf())
                return true;
            if (view()->gameObject()->activeInHierarchy() && view()->clickInputEnabled() &&
                !view()->textAnimating && GameManager::Instance()->CanAdvanceStory())
                view()->OnClickContinue();
            StepFrames(1);
        }
        return false;
    }
};

TEST_F(DialogBoxTest, ATapDuringTheOpeningFadeDoesNothing) {
    ASSERT_TRUE(view()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view()->clickInputEnabled());
    const std::string first = view()->currentDialog;
    EXPECT_EQ(first.rfind("The overnight train", 0), 0u);
    PressSpace();
    EXPECT_EQ(view()->currentDialog, first);
    EXPECT_FALSE(view()->skipCalled);
}

TEST_F(DialogBoxTest, TwoTapsDuringARevealSkipThenContinue) {
    StepUntil([&] { return view()->textAnimating; });
    StepFrames(10);
    ASSERT_TRUE(view()->textAnimating);
    const std::string first = view()->currentDialog;
    PressSpace();  // skips
    EXPECT_EQ(view()->currentDialog, first);
    ASSERT_TRUE(WaitRevealed());
    PressSpace();  // continues
    EXPECT_EQ(view()->currentDialog, "NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.");
    EXPECT_EQ(view()->currentSpeaker, "Train");
    EXPECT_EQ(shown().rfind("<font=\"ShareTechMono-Regular SDF\">", 0), 0u);
}

// The box is the story's dialogue port from waking to destruction, also while it is hidden
// between conversations: the line that reopens it comes through the port.
TEST_F(DialogBoxTest, TheBoxIsTheDialoguePortWhileItExists) {
    EXPECT_EQ(DialogPort::Installed(), view());
    view()->Close();
    ASSERT_FALSE(view()->gameObject()->activeInHierarchy());
    EXPECT_EQ(DialogPort::Installed(), view());
    DialogSeam::UpdateDialog("Pellam", "Back again.");
    EXPECT_TRUE(view()->gameObject()->activeInHierarchy());
    EXPECT_EQ(view()->currentDialog, "Back again.");
    engine::DestroyImmediate(view()->gameObject());
    EXPECT_EQ(DialogPort::Installed(), nullptr);
}

TEST_F(DialogBoxTest, ClickInputWaitsForTheGameManager) {
    ASSERT_TRUE(WaitRevealed());
    const std::string first = view()->currentDialog;
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, true}});
    ASSERT_FALSE(GameManager::Instance()->CanAdvanceStory());
    PressSpace();
    view()->OnClickContinue();
    EXPECT_EQ(view()->currentDialog, first);
    EventManager::TriggerEvent(events::PauseStoryProgression,
                               EventMessage{{keys::pauseStoryProgression, false}});
    PressSpace();
    EXPECT_NE(view()->currentDialog, first);
}

TEST_F(DialogBoxTest, ChoicesShowAsAListOrAsTheGridWhenAskedFor) {
    StoryManager* story = StoryManager::Instance();
    story->GoToKnot("cabin_nine");
    // "PrepareTooManyChoices" comes with the question; the four choices go to the grid.
    ASSERT_TRUE(PlayToChoices(4));
    StepFrames(2);
    ASSERT_EQ(story->story()->currentChoices().size(), 4u);
    EXPECT_TRUE(view()->awaitingTooManyChoices);
    EXPECT_TRUE(view()->isShowingBespokeChoices);
    EXPECT_TRUE(view()->tooManyChoicesView->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view()->fullscreenSkipButton->gameObject()->activeSelf());
    auto buttons = view()->tooManyChoicesView->GetComponentsInChildren<DialogChoiceButton>();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[3]->_text->text, "The lamp");
    buttons[3]->_button->Press();
    EXPECT_FALSE(view()->isShowingBespokeChoices);
    EXPECT_EQ(view()->currentDialog.rfind("The lamp's wick", 0), 0u);

    // The next choices, after "UnloadTooManyChoices", are a list; the marker picks a picture.
    ASSERT_TRUE(PlayToChoices(2));
    StepFrames(2);
    ASSERT_EQ(story->story()->currentChoices().size(), 2u);
    EXPECT_FALSE(view()->awaitingTooManyChoices);
    EXPECT_FALSE(view()->tooManyChoicesView->gameObject()->activeInHierarchy());
    auto list = view()->choicesRoot->GetComponentsInChildren<DialogChoiceButton>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->_text->text, "Look under the bunk");
    EXPECT_NE(list[0]->_backing->sprite, list[1]->_backing->sprite);
    list[0]->_button->Press();
    EXPECT_EQ(view()->currentDialog.rfind("Under the bunk", 0), 0u);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
}

TEST_F(DialogBoxTest, SpecialScreensAreRequestedByKeyAndShownOnce) {
    view()->awaitingArcadeChoices = true;
    view()->awaitingWhoDunnitChoices = true;
    view()->ShowChoices();
    StepFrames(2);
    // The arcade screen wins.
    ASSERT_TRUE(view()->ArcadeScreenAsynchOperationHandle);
    EXPECT_EQ(view()->ArcadeScreenAsynchOperationHandle->DebugName(), "ArcadeScreenChoices");
    EXPECT_FALSE(view()->WhoDunnitScreenAsynchOperationHandle);
    ASSERT_TRUE(view()->arcadeScreenChoices);
    EXPECT_TRUE(view()->isShowingBespokeChoices);
    EXPECT_EQ(view()->arcadeScreenChoices->GetSiblingIndex(),
              view()->choicesRoot->gameObject()->GetSiblingIndex() + 1);

    // Shown twice without hiding in between, the who-dunnit screen loads once.
    view()->HideArcadeScreenChoices();
    view()->ShowChoices();
    StepFrames(2);
    ASSERT_TRUE(view()->whoDunnitScreenChoices);
    auto first = view()->WhoDunnitScreenAsynchOperationHandle;
    view()->ShowChoices();
    StepFrames(2);
    EXPECT_EQ(view()->WhoDunnitScreenAsynchOperationHandle, first);
}

// A special screen whose template does not load would leave the choice waiting for ever: the
// error names it and the story's choices come up as the plain list, which takes a click.
TEST_F(DialogBoxTest, ASpecialScreenThatFailsToLoadShowsTheChoicesAsAList) {
    StoryManager* story = StoryManager::Instance();
    story->GoToKnot("cabin_nine");
    ASSERT_TRUE(PlayToChoices(4));
    view()->awaitingTooManyChoices = false;
    view()->awaitingLibraryChoices = true;
    view()->ClearChoices();
    auto failed = std::make_shared<AssetLoadHandleOf<engine::ObjectTemplate>>();
    failed->SetResult(nullptr);
    view()->LibraryMapScreenLoaded(*failed);
    EXPECT_FALSE(view()->libraryMapScreenChoices);
    EXPECT_TRUE(logs().Contains("Failed to load library map screen choices; the choices are "
                                "shown as a list"));
    auto list = view()->choicesRoot->GetComponentsInChildren<DialogChoiceButton>();
    ASSERT_EQ(list.size(), 4u);
    list[1]->_button->Press();
    EXPECT_TRUE(story->story()->currentChoices().empty());
    view()->awaitingLibraryChoices = false;
}

}  // namespace
}  // namespace game
