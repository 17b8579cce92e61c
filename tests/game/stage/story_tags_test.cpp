// The story's tags as stage directions: every tag form of the tag language against the stage
// calls it makes, with a recording stand-in for the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stage/story_tags.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Each override appends one line with the call's name and its arguments joined by commas,
// unquoted. An empty argument therefore shows as nothing, as in "move(bram,,)", and the vector
// keeps the order in which the parser made the calls.
class RecordingDirections : public StageDirections {
  public:
    std::vector<std::string> calls;
    void SetExpression(const std::string& c, const std::string& e) override {
        calls.push_back("expression(" + c + "," + e + ")");
    }
    void FaceDirection(const std::string& c, const std::string& d) override {
        calls.push_back("face(" + c + "," + d + ")");
    }
    void EnterCharacter(const std::string& n) override { calls.push_back("enter(" + n + ")"); }
    void AnimateCharacterIn(const std::string& n, const std::string& d) override {
        calls.push_back("animatein(" + n + "," + d + ")");
    }
    void ExitCharacter(const std::string& n, const std::string& d) override {
        calls.push_back("exit(" + n + "," + d + ")");
    }
    void ExitAllCharacters(const std::string& d) override { calls.push_back("exitall(" + d + ")"); }
    void ClearCharacters() override { calls.push_back("clear()"); }
    void MoveCharacter(const std::string& n, const std::string& to,
                       const std::string& from) override {
        calls.push_back("move(" + n + "," + to + "," + from + ")");
    }
    void PositionCharacter(const std::string& n, const std::string& p) override {
        calls.push_back("position(" + n + "," + p + ")");
    }
    void BringToFront(const std::string& n) override { calls.push_back("front(" + n + ")"); }
};

using StoryTagsTest = engine::testing::EngineFixture;

TEST_F(StoryTagsTest, EveryTagFormMakesItsStageCalls) {
    struct Case {
        const char* tag;
        const char* speaker;
        std::vector<std::string> calls;  // empty with an error: the tag is rejected
        bool error = false;
    };
    // Where a name is optional, the speaker fills in: "expression:happy" goes to the speaker,
    // while "expression:bram_happy" names its own character. The underscore splits an expression
    // only when it gives exactly two parts, so "a_b_c" stays whole, whereas
    // "animateinfrom:bram_left_extra" drops the third part. A move acts once per parameter with
    // what is known so far: "move:bram to:left from:right" enters and moves bram three times,
    // first with no places, then to left, then to left from right.
    const Case cases[] = {
        {"expression:bram_happy", "ottoline", {"expression(bram,happy)"}},
        {"Expression: Happy ", "ottoline", {"expression(ottoline,happy)"}},
        {"expression:a_b_c", "ottoline", {"expression(ottoline,a_b_c)"}},
        {"expression:happy", "", {"expression(,happy)"}},  // after narration
        {"face:bram_right", "", {"face(bram,right)"}},
        {"FACE:Left", "vesna", {"face(vesna,left)"}},
        {"enter:Wendt", "", {"enter(wendt)"}},
        {"animateinfrom:bram_left", "", {"animatein(bram,left)"}},
        {"animateinfrom:bram_left_extra", "", {"animatein(bram,left)"}},
        {"animateinfrom:inplace", "fenn", {"animatein(fenn,inplace)"}},
        {"animatein", "fenn", {"animatein(fenn,)"}},
        {"exit:allinstant", "", {"clear()"}},
        {"exit:allinstant_whatever", "", {"clear()"}},
        {"exit:all", "", {"exitall()"}},
        {"exit:all_left", "", {"exitall(left)"}},
        {"exit:bram", "", {"exit(bram,)"}},
        {"exit:bram_inplace", "", {"exit(bram,inplace)"}},
        {"stage: Bram_Left ", "", {"enter(bram)", "position(bram,left)"}},
        {"stage:center", "ottoline", {"position(ottoline,center)"}},
        {"bringfront:vesna", "", {"front(vesna)"}},
        {"bringfront", "vesna", {"front(vesna)"}},
        {"bringfront:a:b", "vesna", {}},  // silently nothing
        {"move:bram to:left from:right", "",
         {"enter(bram)", "move(bram,,)", "enter(bram)", "move(bram,left,)", "enter(bram)",
          "move(bram,left,right)"}},
        {"move: to:center", "halloran",
         {"enter(halloran)", "move(halloran,,)", "enter(halloran)", "move(halloran,center,)"}},
        {"animatein:left", "fenn", {}, true},
        {"expression", "fenn", {}, true},
        {"enter", "fenn", {}, true},
        {"scene:sleeper_corridor", "", {}, true},
        {"move to:center", "halloran", {}, true},  // the head is "move to"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new recorder and an emptied log per row keep calls and errors of one tag from counting
        // towards the next.
        RecordingDirections stage;
        logs().Clear();
        story_tags::ParseTag(c.tag, c.speaker, stage);
        EXPECT_EQ(stage.calls, c.calls);
        // An empty call list alone can't tell a rejected tag from one that does nothing, so the
        // error log decides. "animatein:left" must log exactly one error, which quotes the tag as
        // written, while "bringfront:a:b" must log none.
        if (c.error)
            EXPECT_EQ(errors(), std::vector<std::string>{std::string("Failed to parse tag[") +
                                                         c.tag + "]"});
        else
            EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    }
}

TEST_F(StoryTagsTest, ATagIsLoggedTwiceBeforeItActsAndAMoveSaysWhereItWent) {
    RecordingDirections stage;
    story_tags::ParseTag("move:Bram to:left", "", stage);
    const std::vector<std::string> lines = logs().texts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Found Tag move:Bram to:left");
    // The second line shows the tag after lowercasing and splitting at the colons, with ", " after
    // each parameter. "bram to" is one parameter because the next keyword stays attached to the
    // value before it.
    EXPECT_EQ(lines[1], "Parse as command: move  parameters: bram to, left, ");
    // The move line appears once although this tag has two parameters and so acts twice; the total
    // of three lines would catch a line logged per step.
    EXPECT_EQ(lines[2], "move bram to left, from ");
    EXPECT_EQ(story_tags::GetTagParam("expression: happy "), "happy");
    // A second colon makes the parameter empty instead of returning "a" or "a:b".
    EXPECT_EQ(story_tags::GetTagParam("bringfront:a:b"), "");
}

}  // namespace
}  // namespace game
