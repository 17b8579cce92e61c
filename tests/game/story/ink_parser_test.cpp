/*
 * Feeds command lines from the story script to the parser, first as plain text and then as
 * commands that act on a running game. The splitting and number tests call static functions and
 * need no fixture. The others run whole lines through ParseAsFunction and look for the effect in
 * the log, in raised events, in the game's state or in the calls the fixture's dialogue records.
 * Effects that take time show only after StepSeconds, so those tests check on both sides of a
 * delay or fade.
 */
#include "game/story/ink_parser.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "tests/game/story/story_fixture.h"

using game::EventListener;
using game::EventManager;
using game::EventMessage;
using game::InkParser;
using game::testing::StoryFixture;

namespace {

TEST(InkParserSplit, NameAndArgumentString) {
    struct Case {
        const char* line;
        const char* name;
        const char* arguments;
    };
    // Markers are removed first, then the first "(" separates name from argument, and both are
    // trimmed. In "The Dining Car (Rear))" the second "(" ends the argument, which leaves "The
    // Dining Car" without its trailing space.
    const Case cases[] = {
        {">>>>Hold(1.5)", "Hold", "1.5"},
        {">>>>FadeOutHUD", "FadeOutHUD", ""},
        {"  >>>>  Hold ( 2 )  \n", "Hold", "2"},
        // Every marker goes, not only a leading one.
        {">>>>Test>>>>Log(a>>>>b)", "TestLog", "ab"},
        // Every ")" inside the argument is removed, also one that belongs to a title.
        {">>>>EstablishingShot(Car 3: Rear) Door)", "EstablishingShot", "Car 3: Rear Door"},
        {">>>>EstablishingShot(The Dining Car (Rear))", "EstablishingShot", "The Dining Car"},
        // A second "(" starts a part that is ignored.
        {">>>>TestLog(a(b)c)", "TestLog", "a"},
        // Text before the marker becomes part of the name.
        {"Note >>>>Hold(1)", "Note Hold", "1"},
        {">>>>EndConversation()", "EndConversation", ""},
        {">>>>", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InkParser::Command command = InkParser::Split(c.line);
        EXPECT_EQ(command.name, c.name);
        EXPECT_EQ(command.arguments, c.arguments);
    }
    // Fields keeps spaces and empty pieces, so " nodialog" still has its leading blank and two
    // closing commas give two empty fields. Empty text gives one empty field, so the field count
    // can't tell a missing argument from an empty one.
    EXPECT_EQ(InkParser::Fields("1, nodialog,,"),
              (std::vector<std::string>{"1", " nodialog", "", ""}));
    EXPECT_EQ(InkParser::Fields(""), std::vector<std::string>{""});
}

TEST(InkParserValues, NumbersIntegersAndBooleans) {
    struct NumberCase {
        const char* text;
        std::optional<float> number;
        std::optional<int> integer;
    };
    // The whole text must be a number apart from spaces around it, so "1.5s" fails instead of
    // giving 1.5. Integers are stricter: "1e2" reads as 100 but is no integer, and 99999999999
    // fits a float but not a 32-bit int.
    const NumberCase numbers[] = {
        {"2", 2.0f, 2},
        {" 1.5 ", 1.5f, std::nullopt},
        {"-3", -3.0f, -3},
        {"+4", 4.0f, 4},
        {".5", 0.5f, std::nullopt},
        {"1e2", 100.0f, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"1.5s", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"-+1", std::nullopt, std::nullopt},
        {"99999999999", 1e11f, std::nullopt},
    };
    for (const NumberCase& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InkParser::ParseNumber(c.text), c.number);
        EXPECT_EQ(InkParser::ParseInteger(c.text), c.integer);
    }
    // Case and surrounding spaces don't matter, but only the words count: "1" and "yes" give no
    // value rather than true or false.
    EXPECT_EQ(InkParser::ParseBoolean("TRUE"), true);
    EXPECT_EQ(InkParser::ParseBoolean(" false "), false);
    EXPECT_EQ(InkParser::ParseBoolean("yes"), std::nullopt);
    EXPECT_EQ(InkParser::ParseBoolean("1"), std::nullopt);
}

class InkParserTest : public StoryFixture {
  protected:
    // Records every raise of an event with its message.
    void Record(const char* eventName) {
        // The lambda keeps the pointer and not the text, so the name passed in must live until
        // TearDown. The event constants do.
        listeners.emplace_back(eventName,
                               EventListener(this, eventName, [this, eventName](EventMessage* m) {
                                   // The message is copied during the raise, so later checks don't
                                   // depend on the sender's object. A null message is stored as an
                                   // empty one, and the two look the same in raised.
                                   raised.emplace_back(eventName, m ? *m : EventMessage{});
                               }));
        EventManager::StartListening(eventName, listeners.back().second);
    }
    // The listeners capture this test object, so they must be unregistered before it is destroyed;
    // one left behind would write into a dead vector on the next raise.
    void TearDown() override {
        for (auto& [name, listener] : listeners) EventManager::StopListening(name, listener);
        StoryFixture::TearDown();
    }
    std::vector<std::pair<std::string, EventListener>> listeners;
    std::vector<std::pair<std::string, EventMessage>> raised;
};

TEST_F(InkParserTest, LogsAndResultOfKnownUnknownAndMalformedCommands) {
    struct Case {
        const char* line;
        // The return value says whether the story may continue at once. It is true for the failing
        // rows too, so a bad command is reported but doesn't halt the story.
        bool goesOn;
        const char* failure;  // the writer's explanation after "<<<< Execution failed"
    };
    const Case cases[] = {
        {">>>>FadeOutHUD(0.5)", true, nullptr},
        // Holding commands whose event nobody handles give the story back at once.
        {">>>>ChangeEnvironment(Dining)", true, nullptr},
        {">>>>KickflipTrain", true, nullptr},
        {">>>>InitFinalPushMinigame(17)", true, nullptr},
        {">>>>StartFinalPushMinigame(17, After_Push)", true, nullptr},
        // an unknown level: nothing boots
        {">>>>StartMinigame(99, After_Run)", true,
         "command 'StartMinigame' at Knot.stitch: its arguments are missing or malformed "
         "(\"99, After_Run\")"},
        {">>>>UnloadFinalPushMinigame", true, nullptr},
        // names are case-sensitive
        {">>>>hold(1)", true, "unknown command 'hold' at Knot.stitch"},
        {">>>>NoSuchThing", true, "unknown command 'NoSuchThing' at Knot.stitch"},
        // with no inventory screen in the scene the tutorial is skipped and the story goes on
        {">>>>InventoryTutorial(vent)", true, nullptr},
        // the knot is required
        {">>>>StartFinalPushMinigame(3)", true,
         "command 'StartFinalPushMinigame' at Knot.stitch: its arguments are missing or malformed "
         "(\"3\")"},
        {">>>>SetTrainChaseStartEnd(0.2)", true,
         "command 'SetTrainChaseStartEnd' at Knot.stitch: its arguments are missing or malformed "
         "(\"0.2\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        logs().Clear();
        EXPECT_EQ(InkParser::ParseAsFunction(c.line, "Knot.stitch"), c.goesOn);
        const std::vector<std::string> lines = logs().texts();
        // The size checks guard the indexing below: on a shorter log, lines.size() - 2 would wrap
        // around, as it is unsigned. They set only a minimum, so a command may log lines of its
        // own between the first line and the result.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), std::string("Attempting to execute ") + c.line);
        if (!c.failure) {
            EXPECT_EQ(lines.back(), "<<<< Execution success!");
            continue;
        }
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 2], "<<<< Execution failed");
        EXPECT_EQ(lines.back(), c.failure);
    }
    // The path is cut at the first numeric part, and everything after it goes too: "Knot.0.c-1"
    // becomes "Knot", although "c-1" is not a number.
    EXPECT_EQ(InkParser::KnotPath("Knot.stitch.0.4"), "Knot.stitch");
    EXPECT_EQ(InkParser::KnotPath("Knot.0.c-1"), "Knot");
    EXPECT_EQ(InkParser::KnotPath(""), "");
}

TEST_F(InkParserTest, CommandsThatRaiseEventsCarryTheirArguments) {
    for (const char* name :
         {game::events::MoveToEnvironment, game::events::DoEstablishingShot,
          game::events::InitFinalPushMinigame, game::events::SetTrainChaseStartEnd,
          game::events::KickflipTrain, game::events::StartFinalPushLevel})
        Record(name);
    InkParser::ParseAsFunction(">>>>ChangeEnvironment( Dining Car )");
    InkParser::ParseAsFunction(">>>>EstablishingShot(Night) Rain)");
    InkParser::ParseAsFunction(">>>>InitFinalPushMinigame");
    InkParser::ParseAsFunction(">>>>InitFinalPushMinigame( 4 )");
    // An unreadable level falls back to 17, the same as no argument at all, instead of failing the
    // command.
    InkParser::ParseAsFunction(">>>>InitFinalPushMinigame(four)");
    // The "x" is no number, so end becomes 1.0. The second field must still be present: "0.2"
    // alone is refused in the table of the test above.
    InkParser::ParseAsFunction(">>>>SetTrainChaseStartEnd( 0.25 , x)");
    InkParser::ParseAsFunction(">>>>KickflipTrain");
    InkParser::ParseAsFunction(">>>>StartFinalPushMinigame( 12 , Push_Won )");

    using game::EventValue;
    // All events share one list, so this also checks their order across names and would catch an
    // extra raise.
    const std::vector<std::pair<std::string, EventMessage>> expected = {
        {"MoveToEnvironment", {{"DestinationKey", EventValue(std::string("Dining Car"))}}},
        {"DoEstablishingShot", {{"Title", EventValue(std::string("Night Rain"))}}},
        {"InitFinalPushMinigame", {{"levelID", EventValue(int32_t(17))}}},
        {"InitFinalPushMinigame", {{"levelID", EventValue(int32_t(4))}}},
        {"InitFinalPushMinigame", {{"levelID", EventValue(int32_t(17))}}},
        {"SetTrainChaseStartEnd", {{"start", EventValue(0.25f)}, {"end", EventValue(1.0f)}}},
        {"KickflipTrain", {}},
        {"StartFinalPushLevel", {{"levelID", EventValue(int32_t(12))}}},
    };
    EXPECT_EQ(raised, expected);
    // The knot isn't part of the StartFinalPushLevel message; the game stores it, pauses the story
    // and closes the dialogue.
    EXPECT_EQ(game()->cachedKnot(), "Push_Won");
    EXPECT_TRUE(game()->isStoryProgressionPaused());
    EXPECT_TRUE(dialog.Saw("close"));
}

// The third argument is a wait of 1.5 seconds. Clicks are off as soon as the command returns,
// nothing is raised at 1.4 seconds, and the event has come by 1.6.
TEST_F(InkParserTest, DelayedFinalPushLetsTheStoryGoOnAndStartsAfterTheWait) {
    Record(game::events::StartFinalPushLevel);
    EXPECT_TRUE(InkParser::ParseAsFunction(">>>>StartFinalPushMinigame(5, After_Push, 1.5)"));
    EXPECT_FALSE(dialog.clickInput);
    StepSeconds(1.4f);
    EXPECT_TRUE(raised.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(game()->cachedKnot(), "After_Push");
}

TEST_F(InkParserTest, DialogueHudAndChoiceScreenCommands) {
    const char* lines[] = {
        ">>>>FadeOutDialogAndHUD",         ">>>>FadeInDialogAndHUD(0.4)",
        ">>>>PrepareTooManyChoices",       ">>>>UnloadTooManyChoices",
        ">>>>ShowWhoDunnitScreenChoices",  ">>>>HideWhoDunnitScreenChoices",
        ">>>>ShowArcadeScreenChoices",     ">>>>HideArcadeScreenChoices",
        ">>>>ShowLibraryMapScreenChoices", ">>>>HideLibraryMapScreenChoices",
        ">>>>ShowNameInputScreen",         ">>>>HideNameInputScreen",
    };
    for (const char* line : lines) EXPECT_TRUE(InkParser::ParseAsFunction(line)) << line;
    // The twelve commands leave fifteen entries. A fade-out without an argument takes 0.2 seconds,
    // and unloading the many choices clears two flags. The show commands only set a flag, except
    // the library map, which also calls its screen at once.
    const std::vector<std::string> expected = {
        "click:0",
        "fadeout:0.2:clear",
        "fadein:0.4",
        "flag:awaitingTooManyChoices=1",
        "flag:awaitingTooManyChoices=0",
        "flag:isShowingBespokeChoices=0",
        "flag:awaitingWhoDunnitChoices=1",
        "call:HideWhoDunnitScreenChoices",
        "flag:awaitingArcadeChoices=1",
        "call:HideArcadeScreenChoices",
        "flag:awaitingLibraryChoices=1",
        "call:ShowLibraryMapScreenChoices",
        "call:HideLibraryMapScreenChoices",
        "flag:awaitingNameEntry=1",
        "call:CloseNameEntry",
    };
    EXPECT_EQ(dialog.calls, expected);

    // The HUD went out with the dialogue at once; it comes back when the box's fade-in ends.
    EXPECT_TRUE(hud()->interactable);  // still fading out
    // A quarter of a second outlasts the 0.2 second fade. The fade-in command has already run by
    // now, yet the HUD still goes dark because its return waits for the dialogue's callback.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(hud()->alpha, 0.0f);
    EXPECT_FALSE(hud()->interactable);
    ASSERT_TRUE(dialog.pendingFadeIn);
    dialog.calls.clear();
    // Calling the stored callback plays the end of the box's fade-in. Only then do clicks come
    // back and the HUD start to return, and 0.45 seconds covers the 0.4 given in the command.
    dialog.pendingFadeIn();
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"click:1"});
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(hud()->alpha, 1.0f);
    EXPECT_TRUE(hud()->interactable);
}

}  // namespace
