// story-lint: checks a compiled story against the game (commands, tags, asset keys, rooms,
// knots, levels, speakers, choice markers, variables) and prints one line per finding in the
// compiler's form, "FILE:LINE: error|warning: text", with lines of the .ink source when given.
// Exit status 1 when there is any error (or the story cannot be read), 2 on bad usage.
#include <iostream>
#include <string>

#include "app/common/cli.h"
#include "app/story-lint/story_lint.h"
#include "engine/engine_types.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "game/flow/game_types.h"

namespace cli = nightcar::cli;

int main(int argc, char** argv) {
    auto app = cli::MakeApp("story-lint",
                            "Checks a compiled ink story against the game: commands and their "
                            "arguments, tags, asset keys, rooms, knots, levels, speakers, choice "
                            "markers and the variables the game needs.",
                            "story-lint content/story/Nightcar.json --source "
                            "content/story/Nightcar.ink\n"
                            "story-lint mystory.json --content path/to/content");
    nightcar::lint::Options options;
    std::string content;
    app->add_option("story", options.storyPath, "The compiled story")
        ->type_name("STORY.json")
        ->required();
    app->add_option("--source", options.sourcePath, "Its .ink source, for line numbers")
        ->type_name("STORY.ink");
    app->add_option("--content", content,
                    "The game's content folder (default: the one beside this program)")
        ->type_name("DIR");
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;

    // The lint reads content as the game does; the loaders' own complaints are not findings.
    engine::Log::SetLevel(engine::LogLevel::Error);
    options.contentDir =
        content.empty() ? engine::Resources::Root() : std::filesystem::path(content);
    if (!std::filesystem::is_directory(options.contentDir))
        return cli::Fail("story-lint", options.contentDir.string() + ": no content folder there");
    engine::RegisterEngineComponentTypes();
    game::RegisterGameTypes();  // the commands this build has

    std::string error;
    auto findings = nightcar::lint::LintStory(options, error);
    if (!findings) return cli::Fail("story-lint", error);
    bool failed = false;
    for (const auto& finding : *findings) {
        std::cout << nightcar::lint::Format(finding, options) << "\n";
        failed |= finding.severity == nightcar::lint::Finding::Severity::Error;
    }
    return failed ? cli::kExitFailure : cli::kExitOk;
}
