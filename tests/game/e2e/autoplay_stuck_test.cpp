// The autoplay bot's stuck screenshot: the game itself (nightcar --headless --autoplay) on a
// story that holds after its first line gets stuck there; the picture it saves shows the screen
// as it is (the dialogue box over the room), not the cleared frame the bot's undrawn frames
// leave.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/texture.h"
#include "engine/services/json.h"
#include "tests/game/persistence/test_files.h"

namespace game {
namespace {

TEST(AutoplayStuckTest, TheStuckScreenshotShowsTheScreen) {
    persistence_test::ScratchDir scratch;
    const std::string report = (scratch / "report.json").string();
    // Stuck after 30 s of game time, then the time is up: one stuck point.
    const auto run = persistence_test::RunProgram(
        {NIGHTCAR_GAME_BIN, "--headless", "--story",
         std::string(NIGHTCAR_STORY_TEST_DIR) + "/AutoplayStuck.json", "--autoplay", "3",
         "--autoplay-minutes", "0.55", "--autoplay-report", report, "--data-dir",
         (scratch / "data").string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const auto json = engine::JsonDocument::ParseFile(report);
    const engine::JsonValue stuck = json.root()["stuck"];
    ASSERT_EQ(stuck.size(), 1u) << run.err;
    const std::string shot(stuck.At(0)["screenshot"].AsString());
    ASSERT_FALSE(shot.empty()) << run.err;

    std::string error;
    auto picture = engine::Texture::Load(shot, error);
    ASSERT_TRUE(picture) << error;
    std::set<std::uint32_t> colours;
    for (const engine::Pixel& p : picture->pixels())
        colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
    EXPECT_GT(colours.size(), 1u) << "the stuck screenshot " << shot << " is all one colour";
}

}  // namespace
}  // namespace game
