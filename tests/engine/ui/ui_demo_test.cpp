// The demo scene run headless through the platform runner: loads, lays out, draws as the golden
// image shows, and takes a scripted click on its button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene.h"
#include "engine/platform/image_compare.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/platform_types.h"
#include "engine/platform/render_passes.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

class UIDemoTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPlatformTypes();
        RegisterUITypes();
    }
    void TearDown() override {
        RenderPasses::SetRenderer(nullptr);
        runner.reset();
        EngineFixture::TearDown();
    }
    void Run(PlatformOptions o) {
        o.headless = true;
        std::string error;
        runner = PlatformRunner::Create(o, error, &engine());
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
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    auto shot = runner->renderer().ReadPixels();
    auto result =
        CompareWithGolden(*shot, std::string(NIGHTCAR_UI_GOLDENS) + "/ui_demo_960x540.png");
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(UIDemoTest, ScriptedClickReachesTheButton) {
    auto script = std::filesystem::path(::testing::TempDir()) / "ui_demo_click.txt";
    // The button's centre at 1280 x 720 (scale 2/3): canvas y 312 (the panel's top at 750,
    // less padding and the rows above), so window y 720 - 312 * 2 / 3.
    std::ofstream(script) << "0.05 click 640 512\n0.2 quit\n";
    PlatformOptions o;
    o.windowWidth = 1280;
    o.windowHeight = 720;
    o.inputScript = script.string();
    Run(o);
    GameObject* board = FindObject("Canvas/Panel/Board");
    ASSERT_TRUE(board);
    int clicks = 0;
    board->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(runner->Run(), 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
