// The lint's command table stays in step with the game: every command the game registers, and
// every one it knows is still to come, has a row (the argument checks of story-lint's cases are
// in lint_cases.js).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/story-lint/story_lint.h"
#include "engine/engine_types.h"
#include "game/flow/game_types.h"
#include "game/story/ink_parser.h"

namespace {

TEST(StoryLintTable, HasARowForEveryCommandOfTheGame) {
    engine::RegisterEngineComponentTypes();
    game::RegisterGameTypes();
    const std::vector<std::string> known = nightcar::lint::KnownCommands();
    std::vector<std::string> game = game::InkParser::RegisteredCommands();
    for (std::string_view pending : game::InkParser::PendingCommands()) game.emplace_back(pending);
    for (const std::string& name : game)
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end())
            << name << " has no row in story-lint's command table";
}

}  // namespace
