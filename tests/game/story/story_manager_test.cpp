#include "game/story/story_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/event_manager.h"
#include "game/core/events.h"
#include "game/story/ink_parser.h"
#include "tests/game/story/story_fixture.h"

using game::StoryManager;
using game::testing::StoryFixture;

namespace {

class StoryManagerTest : public StoryFixture {};

TEST_F(StoryManagerTest, StartingShowsTheTopLineAsNarration) {
    // SetUp stepped the first frame; the story's first line went to the box then.
    ASSERT_NE(story()->story(), nullptr);
    EXPECT_EQ(story()->story()->currentText(), "Top line.\n");
    EXPECT_EQ(story()->GetPlayerName(), "Wren");
    EXPECT_TRUE(errors().empty());
}

TEST_F(StoryManagerTest, LineGrammar) {
    struct Case {
        const char* knot;
        std::string shown;
        std::string speaker;
    };
    const Case cases[] = {
        // Spaces around the separator are trimmed; the name keeps its case on the tag.
        {"Spoken", "Ottoline|Mind the gap.", "ottoline"},
        // "::" twice: narration, the whole trimmed line with its separators.
        {"TwoSeparators", "A :: b :: c", ""},
        // A line of white space only is not empty: narration with an empty text.
        {"Blank", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knot);
        story()->currentSpeaker = "stale";
        dialog.calls.clear();
        story()->GoToKnot(c.knot);
        EXPECT_EQ(dialog.shown, c.shown);
        EXPECT_EQ(story()->currentSpeaker, c.speaker);
        ASSERT_GE(dialog.calls.size(), 2u);
        EXPECT_EQ(dialog.calls[0], "click:1");  // click input is on before the line shows
    }
}

TEST_F(StoryManagerTest, CommandThatGoesOnIsFollowedInTheSamePumpWithoutItsTags) {
    for (const char* knot : {"UnknownThenSpoken", "GoesOnThenSpoken"}) {
        SCOPED_TRACE(knot);
        tags.clear();
        story()->GoToKnot(knot);
        EXPECT_NE(dialog.shown.find('|'), std::string::npos) << dialog.shown;
        // Only the spoken line's tag: the command line's were never parsed.
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_TRUE(tags[0] == "after" || tags[0] == "bram") << tags[0];
    }
    // The line is logged as the story gave it, line break included.
    EXPECT_TRUE(logs().Contains("Attempting to execute >>>>NoSuchCommand(1)\n"));
    EXPECT_TRUE(logs().Contains("TestLog printing with: hello"));
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "<<<< Execution failed",
                              "unknown command 'NoSuchCommand' at UnknownThenSpoken"}));
}

TEST_F(StoryManagerTest, NestedContinueShowsTheInnerLineAndItsTagsAreParsedTwice) {
    story()->GoToKnot("NestedTags");
    EXPECT_EQ(dialog.shown, "Next line.");
    // ParseTags applies the command line's tag, the nested pump the next line's, and the
    // outer pump's waiting path the current (inner) line's once more.
    EXPECT_EQ(tags, (std::vector<std::string>{"t1", "t2", "t2"}));
}

TEST_F(StoryManagerTest, HoldWithoutAUsableDelayWarnsAndContinuesAtOnce) {
    story()->GoToKnot("HoldZero");
    EXPECT_EQ(dialog.shown, "After hold zero.");
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"Tried to execute Hold but couldn't parse 0 as float"});
    EXPECT_FALSE(game()->isStoryProgressionPaused());

    // Negative or not a number: the same warning, and the story is continued (nested) at once.
    for (const char* argument : {"-1", "soon"}) {
        logs().Clear();
        story()->GoToKnot("Spoken");
        EXPECT_FALSE(game::InkParser::ParseAsFunction(std::string(">>>>Hold(") + argument + ")"));
        EXPECT_EQ(warnings(), std::vector<std::string>{
                                  std::string("Tried to execute Hold but couldn't parse ") +
                                  argument + " as float"});
        EXPECT_EQ(dialog.shown, StoryManager::kNoContentText);  // continued past the last line
    }
}

TEST_F(StoryManagerTest, HoldWaitsItsDelayOfGameTimeWithTheStoryPaused) {
    dialog.shown.clear();
    story()->GoToKnot("HoldTwo");
    EXPECT_TRUE(game()->isStoryProgressionPaused());
    EXPECT_FALSE(dialog.clickInput);
    StepSeconds(1.9f);
    EXPECT_EQ(dialog.shown, "");
    StepSeconds(0.2f);
    EXPECT_EQ(dialog.shown, "After hold two.");
    EXPECT_FALSE(game()->isStoryProgressionPaused());
    EXPECT_TRUE(dialog.clickInput);
}

TEST_F(StoryManagerTest, StaleDelayedContinueDoesNothing) {
    story()->GoToKnot("HoldTwo");
    // The story is moved on by other means while the wait runs.
    StepSeconds(1.0f);
    story()->GoToKnot("Spoken");
    EXPECT_EQ(dialog.shown, "Ottoline|Mind the gap.");
    dialog.calls.clear();
    StepSeconds(1.5f);
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_EQ(story()->story()->currentText(), "Ottoline :: Mind the gap.\n");
    EXPECT_TRUE(game()->isStoryProgressionPaused());  // as the newer state left it

    // A change of the conversation flag alone also makes the snapshot stale.
    story()->GoToKnot("HoldTwo");
    game()->SetInConversation(!game()->inConversation());
    dialog.calls.clear();
    StepSeconds(2.5f);
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(StoryManagerTest, ChoicesAndTheEndOfContent) {
    story()->GoToKnot("Choices");
    EXPECT_EQ(dialog.shown, "Pick one.");
    dialog.calls.clear();
    story()->Continue();
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"click:1", "choices"}));
    EXPECT_EQ(story()->story()->currentChoices().size(), 2u);

    story()->story()->ChooseChoiceIndex(1);
    story()->Continue();
    EXPECT_EQ(dialog.shown, "Went right.");
    dialog.calls.clear();
    story()->Continue();
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{
                                "click:1", std::string("line:") + StoryManager::kNoContentText}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(StoryManagerTest, AnEmptyLineStopsThePumpAfterItsTags) {
    dialog.calls.clear();
    story()->GoToKnot("Nothing");
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_EQ(tags, std::vector<std::string>{"lonely"});
    story()->Continue();  // the next tap
    EXPECT_EQ(dialog.shown, StoryManager::kNoContentText);
}

TEST_F(StoryManagerTest, KnotArgumentsKeepTheirType) {
    story()->GoToKnot("Echo", ink::Value(true));
    EXPECT_EQ(dialog.shown, "Got true.");
    story()->GoToKnot("Echo", ink::Value(std::string("True")));
    EXPECT_EQ(dialog.shown, "Got True.");
}

TEST_F(StoryManagerTest, VariablesAndStateRoundTrip) {
    story()->SetVariable("PLAYER_NAME", ink::Value(std::string("Marguerite")));
    EXPECT_EQ(story()->GetPlayerName(), "Marguerite");
    std::vector<int> seen;
    auto id = story()->ObserveVariable(
        "observed", [&](const std::string&, const ink::Value& v) { seen.push_back(v.asInt()); });
    story()->SetVariable("observed", ink::Value(3));
    story()->StopObservingVariable(id);
    story()->SetVariable("observed", ink::Value(4));
    EXPECT_EQ(seen, std::vector<int>{3});

    const std::string saved = story()->GetStoryStateJson();
    story()->SetVariable("PLAYER_NAME", ink::Value(std::string("Other")));
    ASSERT_TRUE(story()->LoadStoryState(saved, true));
    EXPECT_EQ(story()->GetPlayerName(), "Marguerite");
    EXPECT_FALSE(story()->LoadStoryState("{not json", false));
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(StoryManager::SanitizeString("  Ottoline \n"), "ottoline");
}

class StoryManagerAssetTest : public engine::testing::EngineFixture {};

TEST_F(StoryManagerAssetTest, ABrokenOrMissingStoryIsLoggedAndNothingStarts) {
    game::RegisterGameTypes();
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Story/Broken.json", R"({"inkVersion": 21, "root": 7})",
         "story \"Broken\" did not load: "},
        {"Story/Typo.json", "{\"inkVersion\": 21,\n \"root\": [oops]}",
         "story \"Typo\" did not load: story JSON is malformed (The JSON document has an "
         "improper structure: missing or superfluous commas, braces, missing keys, etc.) at line "
         "2, column 11"},
        // Only the source: the compiled Uncompiled.json is missing.
        {"Story/Uncompiled.ink", "Hello.\n-> END\n",
         "story \"Uncompiled\" did not load: compiled story JSON not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteContentFile(c.file, c.text);
        const std::string asset = std::filesystem::path(c.file).replace_extension().string();
        ASSERT_TRUE(LoadSceneJson("Broken", R"({"objects": [
            {"name": "EventManager", "components": [{"type": "EventManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "StoryManager", "components": [{"type": "StoryManager",
                "inkJSONAsset": {"asset": ")" + asset + R"("}}]}
        ]})"));
        StepFrames(2);
        EXPECT_EQ(StoryManager::Instance()->story(), nullptr);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(c.message), std::string::npos) << errors()[0];
        logs().Clear();
    }
}

}  // namespace
