// A story replaced under the running game (live reload; saves from another version of the
// story): the player goes back to the line they were reading, or to the nearest knot that still
// exists, with a warning; the story outline those decisions read; a launch story and knot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/story/story_outline.h"
#include "tests/game/story/story_fixture.h"

namespace game::testing {
namespace {

std::shared_ptr<engine::TextAsset> StoryFile(const std::string& name) {
    const std::string path = std::string(NIGHTCAR_STORY_TEST_DIR) + "/" + name + ".json";
    std::string text;
    std::string error;
    EXPECT_TRUE(engine::ReadFileText(path, text, error)) << error;
    return std::make_shared<engine::TextAsset>(name, text);
}

TEST(StoryOutlineTest, KnotsStitchesLinesTagsChoicesAndGlobals) {
    const std::string json =
        R"J({"inkVersion":21,"root":[[{"->":"A"},["done",{"#n":"g-0"}],null],"done",
        {"A":[["^>>>>Hold(1)","\n","^Hi ","#","^scene: x","/#","\n",
               "ev","str","^Pick >>>>LuggageChoice","/str","/ev",{"*":".^.c-0","flg":20},
               {"c-0":["\n",{"->":"A.s1"},{"#f":5}]}],
              {"s1":["^In s1.",{"#":"old"},"\n","end",null]}],
         "global decl":["ev",1,{"VAR=":"x"},"str","^n","/str",{"VAR=":"PLAYER_NAME"},"/ev","end",null]}]})J";
    std::string error;
    auto outline = StoryOutline::FromJson(json, "t.json", error);
    ASSERT_TRUE(outline) << error;
    EXPECT_EQ(outline->knots, (std::vector<std::string>{"A", "A.s1"}));
    EXPECT_EQ(outline->globals, (std::vector<std::string>{"x", "PLAYER_NAME"}));
    ASSERT_EQ(outline->lines.size(), 4u);
    EXPECT_EQ(outline->lines[0].text, ">>>>Hold(1)");
    EXPECT_EQ(outline->lines[0].path, "A");
    EXPECT_EQ(outline->lines[1].text, "Hi");
    EXPECT_EQ(outline->lines[1].tags, (std::vector<std::string>{"scene: x"}));
    EXPECT_EQ(outline->lines[2].kind, StoryOutline::Line::Kind::Choice);
    EXPECT_EQ(outline->lines[2].text, "Pick >>>>LuggageChoice");
    EXPECT_EQ(outline->lines[3].text, "In s1.");
    EXPECT_EQ(outline->lines[3].path, "A.s1");
    EXPECT_EQ(outline->lines[3].tags, (std::vector<std::string>{"old"}));
    EXPECT_EQ(outline->NearestKnot("A.s1.0.2"), "A.s1");
    EXPECT_EQ(outline->NearestKnot("A.gone"), "A");
    EXPECT_EQ(outline->NearestKnot("Gone.s1"), "");

    EXPECT_FALSE(StoryOutline::FromJson("{\"root\":[]}", "x.json", error));
    EXPECT_NE(error.find("x.json: not a compiled ink story"), std::string::npos) << error;
    EXPECT_FALSE(StoryOutline::FromJson("{", "y.json", error));
    EXPECT_EQ(error.rfind("y.json:1:", 0), 0u) << error;
}

// Live reload keeps the state before each pump; a plain run does not pay for it.
class StoryReloadTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryManager::KeepReloadPoint(true);
        StoryFixture::SetUp();
    }
    void TearDown() override {
        StoryFixture::TearDown();
        StoryManager::KeepReloadPoint(false);
    }
};

TEST_F(StoryReloadTest, AnEditedLineShowsAgainAndAVanishedStitchFallsBackToItsKnot) {
    std::string error, warning;
    ASSERT_TRUE(story()->ReloadStory(StoryFile("Reload1"), error, &warning)) << error;
    EXPECT_EQ(dialog.shown, "Hall one.");
    story()->Continue();
    EXPECT_EQ(dialog.shown, "Hall two.");

    // The writer edits the line being read: it shows again, edited; no warning.
    warning.clear();
    ASSERT_TRUE(story()->ReloadStory(StoryFile("Reload2"), error, &warning)) << error;
    EXPECT_EQ(warning, "");
    EXPECT_EQ(dialog.shown, "Hall two, edited.");
    EXPECT_EQ(story()->lastStopPath(), "Hall");
    story()->Continue();
    EXPECT_EQ(dialog.shown, "Pantry one.");
    story()->Continue();
    EXPECT_EQ(dialog.shown, "Pantry two.");
    EXPECT_EQ(story()->lastStopPath(), "Kitchen.Pantry");

    // The stitch is removed: the knot that held it, with the variables kept.
    ASSERT_TRUE(story()->ReloadStory(StoryFile("Reload3"), error, &warning)) << error;
    EXPECT_EQ(warning,
              "Story: the story path \"Kitchen.Pantry\" no longer exists; going on at knot "
              "\"Kitchen\"");
    EXPECT_TRUE(logs().Contains(warning));
    EXPECT_EQ(dialog.shown, "Kitchen top, rebuilt with curious.");
}

TEST_F(StoryReloadTest, ABrokenNewVersionKeepsTheRunningStory) {
    std::string error;
    ASSERT_TRUE(story()->ReloadStory(StoryFile("Reload1"), error)) << error;
    const std::string shown = dialog.shown;
    EXPECT_FALSE(story()->ReloadStory(
        std::make_shared<engine::TextAsset>("broken", "{\"inkVersion\":21}"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dialog.shown, shown);
    story()->Continue();
    EXPECT_EQ(dialog.shown, "Hall two.");
}

class LaunchStoryTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryManager::SetLaunch(StoryManager::Launch{StoryFile("Reload1"), "Kitchen"});
        StoryFixture::SetUp();
    }
    void TearDown() override {
        StoryManager::SetLaunch(std::nullopt);
        StoryFixture::TearDown();
    }
};

TEST_F(LaunchStoryTest, TheLaunchStoryPlaysFromItsKnotInsteadOfTheScenes) {
    // The fixture's first line was shown before its recorder was cleared.
    EXPECT_EQ(dialog.shown, "Kitchen top.");
    EXPECT_EQ(story()->lastStopPath(), "Kitchen");
}

}  // namespace
}  // namespace game::testing
