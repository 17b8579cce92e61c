// The lint's command table stays in step with the game: every command the game registers, and
// every one it knows is still to come, has a row (the argument checks of story-lint's cases are
// in lint_cases.js), and the source lines that place a finding are read as ink writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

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

TEST(StoryLintSourceLines, KnotsStitchesAndIncludesAreNamed) {
    using nightcar::lint::IncludedFile;
    using nightcar::lint::KnotName;
    using nightcar::lint::StitchName;
    using Name = std::optional<std::string>;
    struct Case {
        const char* line;
        Name include, knot, stitch;
    };
    const Case cases[] = {
        {"=== Corridor ===", {}, "Corridor", {}},
        {"  ==Car_3", {}, "Car_3", {}},
        {"== function lamp(x) ==", {}, "lamp", {}},
        {"== function (x)", {}, "function", {}},
        {"== functional", {}, "functional", {}},
        {"= Door", {}, {}, "Door"},
        {"\t=Door2 // the back", {}, {}, "Door2"},
        {"= = Door", {}, {}, {}},
        {"== == Door", {}, {}, {}},
        {"Corridor = 1", {}, {}, {}},
        {"INCLUDE car 3.ink  \r", "car 3.ink", {}, {}},
        {"  INCLUDE\tdining.ink", "dining.ink", {}, {}},
        {"INCLUDEdining.ink", {}, {}, {}},
        {"INCLUDE a\rb", {}, {}, {}},
        {"INCLUDE", {}, {}, {}},
        {"INCLUDE \t\r", "\t", {}, {}},  // blanks alone: the last after the first, no line break
        {"INCLUDE \r", {}, {}, {}},
        {"include x.ink", {}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncludedFile(c.line), c.include) << c.line;
        EXPECT_EQ(KnotName(c.line), c.knot) << c.line;
        EXPECT_EQ(StitchName(c.line), c.stitch) << c.line;
    }
}

}  // namespace
