/*
 * Tests the text format for scripted input and the player that feeds it into Input. The parser
 * turns each line into an event or fails with an error naming file and line. The player is then
 * driven by hand: Apply with the current time first, Input::Update after it, so that due events
 * show up in that same frame. Input is global state, so the player tests reset it and switch SDL
 * polling off, then restore both at the end.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using Kind = InputScriptEvent::Kind;

// The text also varies the layout: a Windows line ending, leading spaces and a tab between words
// must not matter.
TEST(InputScript, ParsesEveryEventKind) {
    std::string error;
    auto script = ParseInputScript(
        "# a comment\n"
        "\n"
        "0 tap 10 20\r\n"
        "0.5 down 1.5 2\n"
        "  0.6 move 3 4\n"
        "0.7\tup 3 4\n"
        "1 click 5 6\n"
        "1 mousedown 5 6\n"
        "1 mouseup 5 6\n"
        "2 key Space down\n"
        "2 key Left up\n"
        "3 text \"say \\\"hi\\\"\\n\"\n"
        "4 screenshot out/shot.png\n"
        "5 quit\n"
        "6 press \"<b>Board</b> the \\\"train\\\"\"\n"
        "7 ui out/ui.json\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events;
    // Sixteen lines less the comment and the blank one.
    ASSERT_EQ(e.size(), 14u);
    EXPECT_EQ(e[12].kind, Kind::Press);
    EXPECT_EQ(e[12].text, "<b>Board</b> the \"train\"");
    EXPECT_EQ(e[13].kind, Kind::Ui);
    EXPECT_EQ(e[13].text, "out/ui.json");
    EXPECT_EQ(e[0].kind, Kind::Tap);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_FLOAT_EQ(e[0].x, 10);
    EXPECT_FLOAT_EQ(e[0].y, 20);
    EXPECT_EQ(e[1].kind, Kind::Down);
    EXPECT_FLOAT_EQ(e[1].x, 1.5f);
    EXPECT_DOUBLE_EQ(e[2].seconds, 0.6);
    EXPECT_EQ(e[3].kind, Kind::Up);
    EXPECT_EQ(e[4].kind, Kind::Click);
    EXPECT_EQ(e[5].kind, Kind::MouseDown);
    EXPECT_EQ(e[6].kind, Kind::MouseUp);
    EXPECT_EQ(e[7].key, Key::Space);
    EXPECT_TRUE(e[7].down);
    EXPECT_EQ(e[8].key, Key::Left);
    EXPECT_FALSE(e[8].down);
    // The escapes in the script are resolved: \" becomes a quote and \n a line break.
    EXPECT_EQ(e[9].text, "say \"hi\"\n");
    EXPECT_EQ(e[10].text, "out/shot.png");
    EXPECT_EQ(e[11].kind, Kind::Quit);
}

TEST(InputScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap 1 2", "s.txt:2: time \"tap\" is not a non-negative number of seconds"},
        {"-1 tap 1 2", "s.txt:2: time \"-1\" is not a non-negative number of seconds"},
        {"1", "s.txt:2: expected \"SECONDS EVENT ARGS\""},
        {"1 swipe 1 2", "s.txt:2: unknown event \"swipe\""},
        {"1 tap 1", "s.txt:2: tap expects X Y"},
        {"1 tap 1 2 3", "s.txt:2: tap expects X Y"},
        {"1 move x 2", "s.txt:2: move: X and Y must be numbers, got \"x\" \"2\""},
        {"1 key Space", "s.txt:2: key expects NAME down|up"},
        {"1 key Spaceship down", "s.txt:2: unknown key name \"Spaceship\""},
        {"1 key Space pressed", "s.txt:2: key: expected down or up, got \"pressed\""},
        {"1 text hello", "s.txt:2: text expects one quoted string, as in text \"hello\""},
        {"1 text \"open", "s.txt:2: text is missing its closing quote"},
        {"1 text \"a\" b", "s.txt:2: unexpected characters after the closing quote"},
        {"1 text \"\\q\"", "s.txt:2: unknown escape \\q in text"},
        {"1 screenshot", "s.txt:2: screenshot expects FILE.png"},
        {"1 quit now", "s.txt:2: quit expects no arguments"},
        {"1 press Board", "s.txt:2: press expects one quoted label, as in press \"Continue\""},
        {"1 press \"Board", "s.txt:2: text is missing its closing quote"},
        {"1 ui", "s.txt:2: ui expects FILE.json"},
    };
    for (const auto& c : cases) {
        std::string error;
        std::string text = std::string("0 tap 1 1\n") + c.line + "\n";
        EXPECT_FALSE(ParseInputScript(text, "s.txt", error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScript, LoadNamesAMissingFile) {
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot read the input script: not found");
}

TEST(InputScript, PlayerAppliesEventsAtTheFirstFrameReachingTheirTime) {
    Input::Reset();
    Input::SetPollSdl(false);
    std::string error;
    auto script = ParseInputScript(
        "0.05 tap 10 20\n"
        "0.02 key Space down\n"
        "0.05 screenshot a.png\n"
        "0.1 quit\n",
        "s", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(std::move(*script));
    const double dt = 1.0 / 60.0;
    double now = 0;
    // One frame of the game loop. The time moves on last, so the first call runs at 0.
    auto frame = [&] {
        player.Apply(now);
        Input::Update(100, 100);
        now += dt;
    };
    frame();  // t = 0
    EXPECT_FALSE(Input::GetKey(Key::Space));
    frame();  // 0.0167
    frame();  // 0.0333: key due at 0.02
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    frame();  // 0.05: tap begins
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Script positions count y from the top and Input counts from the bottom: 100 - 20 is 80.
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{10, 80}));
    // Taking the requests also empties the list, as the check one frame later shows.
    EXPECT_EQ(player.TakeScreenshotRequests(), (std::vector<std::string>{"a.png"}));
    EXPECT_FALSE(player.quitRequested());
    frame();  // the tap's release, one frame later
    ASSERT_EQ(Input::touchCount(), 1);
    // A tap is one line in the script but spans two frames, so that the code reading Input sees a
    // press and then a release.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(player.TakeScreenshotRequests().empty());
    frame();
    frame();  // 0.1
    EXPECT_TRUE(player.quitRequested());
    EXPECT_TRUE(player.finished());
    // Later tests in this process would otherwise find leftover input or SDL polling switched off.
    Input::Reset();
    Input::SetPollSdl(true);
}

TEST(InputScript, ClickPressesAndReleasesTheMouseOneFrameApart) {
    Input::Reset();
    Input::SetPollSdl(false);
    std::string error;
    InputScriptPlayer player(*ParseInputScript("0 click 5 5\n", "s", error));
    player.Apply(0);
    Input::Update(10, 10);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The release is still owed, so the player is not finished although the script has no more
    // lines.
    EXPECT_FALSE(player.finished());
    // Any later frame will do for the release; it does not wait for a set time.
    player.Apply(0.1);
    Input::Update(10, 10);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(player.finished());
    Input::Reset();
    Input::SetPollSdl(true);
}
