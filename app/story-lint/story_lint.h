// StoryLint: checks a compiled story against the game without playing it: command names and
// their argument fields, tags, asset keys (images, music, sounds, rooms, screens, inventory
// items), rooms and their knots, continuation knots, runner level ids, speakers, choice markers
// and the story variables the game reads. Each check is driven by a table in story_lint.cpp, so
// a new command, tag, screen or variable is one row there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nightcar::lint {

struct Finding {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string text;  // the message, ending with " (in knot.stitch)" where it has a place
    int line = 0;      // in the .ink source when one is given; 0 without
    std::string file;  // the included .ink file holding `line`, relative to the source; "" for the source itself
};

struct Options {
    std::string storyPath;             // compiled story (.json)
    std::string sourcePath;            // its .ink source, for line numbers ("" for none)
    std::filesystem::path contentDir;  // the game's content folder
};

// The story's findings in story order. Nothing, with `error` naming the file, when the story or
// its source cannot be read or the story is no compiled ink story.
std::optional<std::vector<Finding>> LintStory(const Options& options, std::string& error);

// The command names of the lint's table.
std::vector<std::string> KnownCommands();

// The .ink source's lines that place a finding: "INCLUDE file", "== knot" (also "== function
// knot", any number of equals signs from two) and "= stitch", blanks allowed around the signs.
// Each gives the name, trailing blanks dropped, or nothing when the line is not of its kind.
std::optional<std::string> IncludedFile(std::string_view line);
std::optional<std::string> KnotName(std::string_view line);
std::optional<std::string> StitchName(std::string_view line);

// "FILE:LINE: error: text" (FILE the source when given, else the story, without LINE).
std::string Format(const Finding& finding, const Options& options);

}  // namespace nightcar::lint
