// The demo scene run headless through the platform runner: loads, lays out, draws as the golden
// image shows, takes a scripted press on its button by label, lists its UI, and is driven through
// the --control channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/scene.h"
#include "engine/platform/image_compare.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/render_passes.h"
#include "engine/services/json.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Runs the demo scene through a headless PlatformRunner and checks it from outside: by its pixels,
// by an input script with its exit code and logged errors, and by control commands. Each test
// fills in PlatformOptions and calls the fixture's Run, which creates the runner on the fixture's
// engine and loads the scene. The test then drives the runner itself, by StepFrame, by the
// runner's own Run loop or by ControlCommand. Listeners therefore have to be added between those
// two steps, when the scene's objects exist but no input has been played.
class UIDemoTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformTypes();
        RegisterUITypes();
    }
    void TearDown() override {
        // RenderPasses holds a plain pointer to the runner's renderer, so it is cleared before the
        // runner goes. The runner in turn was given the fixture's engine, so it goes before the
        // base TearDown.
        RenderPasses::SetRenderer(nullptr);
        runner.reset();
        EngineFixture::TearDown();
    }
    void Run(PlatformOptions o) {
        o.headless = true;
        std::string error;
        runner = PlatformRunner::Create(o, error, &engine());
        // A failed ASSERT here leaves only this helper, not the calling test, which then carries
        // on.
        ASSERT_TRUE(runner) << error;
        RenderPasses::SetRenderer(&runner->renderer());
        runner->SetClearColor(1, 0, 1);  // anything not covered by the UI shows up
        ASSERT_TRUE(LoadScene("UIDemo")) << ::testing::PrintToString(errors());
    }
    std::unique_ptr<PlatformRunner> runner;
};

TEST_F(UIDemoTest, HeadlessRenderMatchesGolden) {
    PlatformOptions o;
    o.windowWidth = 960;
    o.windowHeight = 540;
    Run(o);
    for (int i = 0; i < 3; ++i) runner->StepFrame();
    // Checked before the image, so that a scene error is reported as itself and not just as a
    // picture that differs.
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    auto shot = runner->renderer().ReadPixels();
    auto result =
        CompareWithGolden(*shot, std::string(NIGHTCAR_UI_GOLDENS) + "/ui_demo_960x540.png");
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(UIDemoTest, ScriptedPressByLabelReachesTheButtonAndUiListsIt) {
    auto dir = std::filesystem::path(::testing::TempDir());
    auto script = dir / "ui_demo_press.txt";
    auto ui = dir / "ui_demo_ui.json";
    // A listing left by an earlier run would let the checks below pass without the script writing
    // one.
    std::filesystem::remove(ui);
    // The label is the button's child's text; tags are stripped from the label asked for.
    std::ofstream(script) << "0.05 press \"BOARD <b>THE</b> TRAIN\"\n0.1 ui " << ui.string()
                          << "\n0.3 quit\n";
    PlatformOptions o;
    o.windowWidth = 1280;
    o.windowHeight = 720;
    o.inputScript = script.string();
    Run(o);
    GameObject* board = FindObject("Canvas/Panel/Board");
    ASSERT_TRUE(board);
    int clicks = 0;
    board->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Plays the whole script: the press at 0.05 s, the listing at 0.1 s and quit at 0.3 s, which
    // ends the loop with 0.
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_EQ(clicks, 1);

    std::string text;
    std::string error;
    ASSERT_TRUE(ReadFileText(ui, text, error)) << error;
    auto doc = JsonDocument::Parse(text, ui.string());
    // The checks in the loop run only for matching paths, so these flags catch a listing that
    // lacks the button or its label.
    bool sawButton = false, sawLabel = false;
    for (const JsonValue& e : doc.root().Items()) {
        const std::string path(e["path"].AsString());
        if (path == "Canvas/Panel/Board") {
            sawButton = true;
            EXPECT_EQ(e["type"].AsString(), "Button");
            EXPECT_EQ(e["text"].AsString(), "BOARD THE TRAIN");
            EXPECT_TRUE(e["interactable"].AsBool());
            // The centre is where the pixel-position click of the demo aims (640, 512).
            auto r = e["rect"].Items();
            // The rect is x, y, width, height, so the centre is the start plus half the size.
            EXPECT_NEAR(r[0].AsDouble() + r[2].AsDouble() / 2, 640, 1);
            EXPECT_NEAR(r[1].AsDouble() + r[3].AsDouble() / 2, 512, 1);
        }
        if (path == "Canvas/Panel/Board/Label") {
            sawLabel = true;
            EXPECT_EQ(e["type"].AsString(), "Text");
            EXPECT_FALSE(e["interactable"].AsBool());
        }
    }
    EXPECT_TRUE(sawButton) << text;
    EXPECT_TRUE(sawLabel) << text;
}

TEST_F(UIDemoTest, PressFailsNamingTheLineWhenNothingOrATextOnlyMatches) {
    auto script = std::filesystem::path(::testing::TempDir()) / "ui_demo_press_bad.txt";
    // The hint is shown but is no control: pressing it is an error like a missing label.
    std::ofstream(script) << "0.05 press \"Tap or click to continue\"\n0.1 press \"NOWHERE\"\n"
                             "0.2 quit\n";
    PlatformOptions o;
    o.inputScript = script.string();
    Run(o);
    // The failed presses turn the exit code to 1 but do not stop the script: the second line is
    // still run and reported.
    EXPECT_EQ(runner->Run(), 1);
    EXPECT_EQ(errors(),
              (std::vector<std::string>{
                  script.string() + ":1: press: no visible, interactable element shows \"Tap or "
                                    "click to continue\"",
                  script.string() +
                      ":2: press: no visible, interactable element shows \"NOWHERE\""}));
}

TEST_F(UIDemoTest, ControlChannelStepsOnlyWhenToldAndAnswersEveryLine) {
    PlatformOptions o;
    o.windowWidth = 1280;
    o.windowHeight = 720;
    o.control = true;
    Run(o);
    GameObject* board = FindObject("Canvas/Panel/Board");
    int clicks = 0;
    board->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    bool running = true;
    // The flag is passed along with each line so that a command can end the session; none sent
    // through this helper does.
    auto send = [&](const std::string& line) { return runner->ControlCommand(line, running); };
    // 0.1 seconds come out as 6 frames, so a step runs at 60 frames per second. Finding the text
    // at position 0 with rfind tests the start of the reply only, as the rest is not fixed here.
    EXPECT_EQ(send(R"({"cmd":"step","seconds":0.1})").rfind(R"({"ok":true,"frames":6,)", 0), 0u);
    const std::string ui = send(R"({"cmd":"ui"})");
    EXPECT_NE(ui.find(R"({"path":"Canvas/Panel/Board","type":"Button","text":"BOARD THE TRAIN",)"
                      R"("rect":[)"),
              std::string::npos)
        << ui;
    // The reply says the press was accepted, not that it was carried out: the click count changes
    // only after the next step.
    EXPECT_EQ(send(R"({"cmd":"press","label":"BOARD THE TRAIN"})"), R"({"ok":true})");
    EXPECT_EQ(clicks, 0);  // nothing moves between steps
    EXPECT_EQ(send(R"({"cmd":"step","frames":3})").rfind(R"({"ok":true,"frames":3,)", 0), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(send(R"({"cmd":"press","label":"Nothing"})"),
              R"({"ok":false,"error":"press: no visible, interactable element shows \"Nothing\""})");
    // Bad input gets an error reply and the channel goes on, as the flag checked below shows.
    EXPECT_EQ(send("not json").rfind(R"({"ok":false,"error":"command:1:)", 0), 0u);
    EXPECT_EQ(send(R"({"cmd":"fly"})"), R"({"ok":false,"error":"unknown command \"fly\""})");
    EXPECT_EQ(send(R"({"cmd":"key","name":"Spaceship"})"),
              R"({"ok":false,"error":"unknown key name \"Spaceship\""})");
    EXPECT_EQ(send(R"({"cmd":"click"})").rfind(R"({"ok":false,"error":)", 0), 0u);
    EXPECT_TRUE(running);

    // Through the streams: one reply per line, nothing read after quit.
    std::istringstream in("{\"cmd\":\"key\",\"name\":\"Space\",\"state\":\"down\"}\n\n"
                          "{\"cmd\":\"quit\"}\n{\"cmd\":\"step\"}\n");
    std::ostringstream out;
    // Four lines go in and two replies come out: one for the key and one for quit. The blank line
    // gets none, and the step after quit is never run.
    EXPECT_EQ(runner->RunControl(in, out), 0);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n{\"ok\":true}\n");
}

}  // namespace
}  // namespace engine::testing
