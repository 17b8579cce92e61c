// The shipped Main scene and opening story, played through the story spine with a recording
// stand-in for the dialogue box.
#include <gtest/gtest.h>

#include <utility>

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
        // The story starts by moving to its first room, which arrives on a later frame.
        ASSERT_TRUE(WaitForLine());
    }
    void TearDown() override {
        game::DialogPort::Remove(&dialog);
        game::PortableAssetsDispatcher::ResetForTests();
        EngineFixture::TearDown();
    }
    ink::Story& ink() { return *StoryManager::Instance()->story(); }

    // Lines and choice lists the box was asked to show since the calls were last cleared.
    int Shown() const {
        int n = 0;
        for (const std::string& call : dialog.calls)
            if (call.starts_with("line:") || call.starts_with("spoken:") || call == "choices") ++n;
        return n;
    }
    // Runs the game until the story shows something: room changes, holds, pictures and
    // establishing shots take their time; the box's fades (held by the recorder) end at once.
    bool WaitForLine() {
        for (int frame = 0; frame < 1200; ++frame) {
            if (auto fadeIn = std::exchange(dialog.pendingFadeIn, nullptr)) fadeIn();
            if (Shown() > 0) return true;
            StepFrames(1);
        }
        return false;
    }
    // What a tap on the box does once its line is shown: the story continues.
    void Tap() {
        dialog.calls.clear();
        StoryManager::Instance()->Continue();
        EXPECT_TRUE(WaitForLine());
    }
    // What a click on a shown choice button does.
    void Choose(int index) {
        ASSERT_TRUE(dialog.Saw("choices"));
        ASSERT_LT(index, int(ink().currentChoices().size()));
        dialog.calls.clear();
        ink().ChooseChoiceIndex(index);
        StoryManager::Instance()->Continue();
        EXPECT_TRUE(WaitForLine());
    }

    DialogRecorder dialog;
};

TEST_F(OpeningStoryTest, PlaysFromTheTopToTheEndOfTheConversation) {
    EXPECT_TRUE(logs().Contains("TestLog printing with: opening"));
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "sleeper_corridor");
    EXPECT_EQ(dialog.shown.rfind("The overnight train", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_EQ(dialog.shown, "Train|NOW DEPARTING. NEXT STOP: VELLMOOR JUNCTION, 04:10.");
    Tap();
    Tap();
    EXPECT_EQ(dialog.shown, "Pellam|That's me. Is something the matter?");
    EXPECT_EQ(StoryManager::Instance()->currentSpeaker, "pellam");
    Tap();
    Tap();
    EXPECT_EQ(dialog.shown, "Bram|Evening, both. Cabin nine's bunk is turned down, same as every night.");
    Tap();  // a hold and a close-up pass by themselves
    EXPECT_EQ(dialog.shown.rfind("A brass luggage tag", 0), 0u) << dialog.shown;
    Tap();
    ASSERT_EQ(ink().currentChoices().size(), 2u);
    Choose(1);
    EXPECT_EQ(dialog.shown, "Ottoline|Only the porter, Bram, turning down the beds at ten.");
    Tap();
    EXPECT_EQ(dialog.shown, "Bram|And I locked it after. I always lock it after.");
    Tap();
    Tap();
    EXPECT_EQ(dialog.shown.rfind("She moves off", 0), 0u) << dialog.shown;
    // A fade to black, the next room and its establishing shot.
    Tap();
    EXPECT_EQ(GameManager::Instance()->GetEnvironmentName(), "cabin_nine");
    EXPECT_EQ(dialog.shown.rfind("Inside, cabin nine", 0), 0u) << dialog.shown;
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
    // The flashback, one comic panel a line.
    for (const char* panel : {"Ten o'clock.", "Twenty to midnight.", "Five to two.", "Ten past two."}) {
        Tap();
        EXPECT_EQ(dialog.shown.rfind(panel, 0), 0u) << dialog.shown;
    }

    // A choice carrying a picture marker for the dialogue box.
    Tap();
    ASSERT_EQ(ink().currentChoices().size(), 2u);
    EXPECT_EQ(ink().currentChoices()[0].text, "Look under the bunk >>>>LuggageChoice");
    Choose(0);
    EXPECT_EQ(dialog.shown.rfind("Under the bunk", 0), 0u) << dialog.shown;
    Tap();
    EXPECT_EQ(dialog.shown, "Train|VELLMOOR JUNCTION IN FOUR HOURS. SLEEP WELL.");
    // The night goes on from the map: the opening says so before the conversation ends.
    Tap();
    EXPECT_EQ(dialog.shown.rfind("Sleep will not come.", 0), 0u) << dialog.shown;
    dialog.calls.clear();
    StoryManager::Instance()->Continue();
    EXPECT_TRUE(logs().Contains("End conversation"));
    EXPECT_TRUE(dialog.Saw("close"));
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());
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
