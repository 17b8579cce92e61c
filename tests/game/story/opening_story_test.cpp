// The shipped Main scene and opening story, played through the story spine with a recording
// stand-in for the dialogue box.
#include <gtest/gtest.h>

#include "engine/ui/ui_types.h"
#include "game/assets/portable_assets_dispatcher.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_types.h"
#include "game/story/story_manager.h"
#include "tests/game/story/story_fixture.h"
#include "tests/game/support/title_skip.h"

using game::GameManager;
using game::StoryManager;
using game::testing::DialogRecorder;

namespace {

class OpeningStoryTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUITypes();
        game::RegisterGameTypes();
        ASSERT_TRUE(LoadScene("Main"));
        // In place of the scene's dialogue box, which installed itself as it woke.
        game::DialogPort::Install(&dialog);
        ASSERT_TRUE(game::testing::SkipTitleToOpening([&] { StepFrames(1); }));
        ASSERT_NE(StoryManager::Instance(), nullptr);
        ASSERT_NE(StoryManager::Instance()->story(), nullptr);
    }
    void TearDown() override {
        game::DialogPort::Remove(&dialog);
        game::PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }
    ink::Story& ink() { return *StoryManager::Instance()->story(); }

    // What a tap on the box does once its line is shown (the story continues), then any timed
    // hold is let run out.
    void Tap() {
        StoryManager::Instance()->Continue();
        WaitForHolds();
    }
    // What a click on a shown choice button does.
    void Choose(int index) {
        ASSERT_TRUE(dialog.Saw("choices"));
        ASSERT_LT(index, int(ink().currentChoices().size()));
        dialog.calls.clear();
        ink().ChooseChoiceIndex(index);
        StoryManager::Instance()->Continue();
        WaitForHolds();
    }
    void WaitForHolds() {
        for (int i = 0; i < 10 && GameManager::Instance()->isStoryProgressionPaused(); ++i)
            StepSeconds(0.25f);
    }

    DialogRecorder dialog;
};

TEST_F(OpeningStoryTest, PlaysFromTheTopToTheEndOfTheConversation) {
    EXPECT_TRUE(logs().Contains("TestLog printing with: opening"));
    EXPECT_EQ(dialog.shown.rfind("The overnight train", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_EQ(dialog.shown, "Train|NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.");
    Tap();
    Tap();
    EXPECT_EQ(dialog.shown, "Pellam|That's me. Is something the matter?");
    EXPECT_EQ(StoryManager::Instance()->currentSpeaker, "pellam");
    Tap();
    Tap();  // a hold follows this line and passes by itself
    EXPECT_EQ(dialog.shown.rfind("A brass luggage tag", 0), 0u) << dialog.shown;
    Tap();
    ASSERT_EQ(ink().currentChoices().size(), 2u);
    Choose(1);
    EXPECT_EQ(dialog.shown, "Ottoline|Only the porter, Bram, turning down the beds at ten.");
    Tap();
    Tap();
    EXPECT_EQ(dialog.shown.rfind("She moves off", 0), 0u) << dialog.shown;
    Tap();
    Tap();
    // The second choice point asks for the grid before its four choices.
    EXPECT_EQ(dialog.shown, "What should you look at first?");
    EXPECT_TRUE(dialog.Saw("flag:awaitingTooManyChoices=1"));
    Tap();
    ASSERT_EQ(ink().currentChoices().size(), 4u);
    Choose(3);
    EXPECT_EQ(dialog.shown.rfind("The lamp's wick", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_TRUE(dialog.Saw("flag:awaitingTooManyChoices=0"));
    EXPECT_EQ(dialog.shown, "Pellam|Whoever was meant to be here... they were here.");

    // A choice carrying a picture marker for the dialogue box.
    Tap();
    ASSERT_EQ(ink().currentChoices().size(), 2u);
    EXPECT_EQ(ink().currentChoices()[0].text, "Look under the bunk >>>>LuggageChoice");
    Choose(0);
    EXPECT_EQ(dialog.shown.rfind("Under the bunk", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_EQ(dialog.shown, "Train|VELLMOOR JUNCTION IN FOUR HOURS. SLEEP WELL.");
    Tap();
    EXPECT_TRUE(logs().Contains("End conversation"));
    EXPECT_TRUE(dialog.Saw("close"));
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(warnings().empty());
}

TEST_F(OpeningStoryTest, NameEntryAndNoKnotExist) {
    StoryManager::Instance()->GoToKnot("Name_Entry");
    EXPECT_TRUE(dialog.Saw("flag:awaitingNameEntry=1"));
    Tap();
    // The name-entry screen answers 1 for an unsuitable name: the story asks again.
    Choose(1);
    EXPECT_TRUE(dialog.Saw("call:CloseNameEntry"));
    EXPECT_EQ(dialog.shown.rfind("The ink blots", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_TRUE(dialog.Saw("flag:awaitingNameEntry=1"));
    Tap();
    // 2 for a name of the cast: asked again too.
    Choose(2);
    EXPECT_EQ(dialog.shown.rfind("That name is already", 0), 0u) << dialog.shown;
    Tap();
    Tap();
    // 0 for a good one, which the screen has stored in PLAYER_NAME.
    StoryManager::Instance()->SetVariable(StoryManager::kPlayerNameVariable,
                                          ink::Value(std::string("Traveller")));
    Choose(0);
    EXPECT_TRUE(dialog.Saw("call:CloseNameEntry"));
    EXPECT_EQ(dialog.shown, "Pellam|The name's Traveller.");
    EXPECT_EQ(StoryManager::Instance()->GetPlayerName(), "Traveller");

    game::StartDialog starter;
    starter.StartDialogAt("");
    EXPECT_EQ(dialog.shown, "Nothing more to say here for now.");
    EXPECT_TRUE(errors().empty());
}

TEST_F(OpeningStoryTest, ARunResumesAtItsKnotWithTheResult) {
    GameManager::Instance()->StartMinigame(1, "After_Run");
    GameManager::Instance()->ResumeConversationFromMinigame(false);
    EXPECT_EQ(dialog.shown, "Ottoline|Missed it. Try again when you're ready.");
    GameManager::Instance()->StartMinigame(1, "After_Run");
    GameManager::Instance()->ResumeConversationFromMinigame(true);
    EXPECT_EQ(dialog.shown, "Ottoline|You made it back aboard. Breathe.");
}

}  // namespace
