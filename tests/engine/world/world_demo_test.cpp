// The world demo scene, run headless through the platform runner and compared with its golden
// screenshot.
#include <gtest/gtest.h>

#include "engine/platform/image_compare.h"
#include "engine/platform/platform_runner.h"
#include "engine/platform/render_passes.h"
#include "engine/platform/renderer.h"
#include "engine/world/camera.h"
#include "engine/world/collider2d.h"
#include "engine/world/sprite_animator.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Builds on the plain engine fixture, since the runner brings its own renderer and needs no
// off-screen output from the world fixture.
class WorldDemoTest : public engine::testing::EngineFixture {};

}  // namespace

TEST_F(WorldDemoTest, HeadlessRunMatchesGolden) {
    PlatformOptions options;
    options.headless = true;
    options.windowWidth = 320;
    options.windowHeight = 180;
    std::string error;
    auto runner = PlatformRunner::Create(options, error, &engine());
    ASSERT_TRUE(runner) << error;
    // Attached before the scene loads and the frames run, so the render passes draw into the
    // output that is read back below.
    RenderPasses::SetRenderer(&runner->renderer());
    ASSERT_TRUE(LoadScene("WorldDemo")) << ::testing::PrintToString(errors());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(runner->StepFrame());  // 0.5 s

    GameObject* lantern = FindObject("Lantern");
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->GetComponent<SpriteAnimator>()->currentFrame(), 2);
    // The front car is picked over the rear one where they overlap.
    auto* front = FindObject("Train/Front car")->GetComponent<Collider2D>();
    auto* rear = FindObject("Train/Rear car")->GetComponent<Collider2D>();
    // The first point lies in the overlap. The second, 40 pixels further left at the same height,
    // is clear of the front car and reaches the rear one.
    EXPECT_EQ(Physics2D::PickAtScreenPoint({150, 60}), front);
    EXPECT_EQ(Physics2D::PickAtScreenPoint({110, 60}), rear);

    auto shot = runner->renderer().ReadPixels();
    // The passes hold a plain pointer to a renderer the runner owns, so it is detached before the
    // runner goes out of scope. The comparison needs only the pixels already read.
    RenderPasses::SetRenderer(nullptr);
    auto result = CompareWithGolden(*shot, std::string(NIGHTCAR_WORLD_GOLDENS) + "/world_demo.png");
    EXPECT_TRUE(result.matches) << result.message;
    // Checked last, to cover the scene load and all 30 frames.
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    EXPECT_TRUE(warnings().empty()) << ::testing::PrintToString(warnings());
}
