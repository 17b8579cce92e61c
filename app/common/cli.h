// The executables' common command-line behaviour: one version string, one set of exit codes,
// and one way to set up and run a CLI11 parser, so `--help`, `--version` and usage errors look
// and behave the same in every tool. Messages go to stderr; data and help/version to stdout.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace nightcar::cli {

// Exit codes of every executable.
inline constexpr int kExitOk = 0;       // the work was done
inline constexpr int kExitFailure = 1;  // the work failed: bad file, story error, no display
inline constexpr int kExitUsage = 2;    // the command line was wrong

// "0.9.0" (project version) and the short git commit the build was configured from, or
// "unknown" when git was not available.
std::string_view Version();
std::string_view GitCommit();
// "TOOL 0.9.0 (commit abc1234)".
std::string VersionLine(std::string_view tool);

// A parser named `tool` with a one-line description, --help/-h, --version and a footer that
// shows `examples` (one example command per line).
std::unique_ptr<CLI::App> MakeApp(const std::string& tool, const std::string& description,
                                  const std::string& examples);

// Parses; returns -1 to go on, or the exit code to return now: 0 after --help/--version
// (printed on stdout), kExitUsage after a usage error (named on stderr with a hint).
int Parse(CLI::App& app, int argc, char** argv);

// Prints "TOOL: message" on stderr and returns `code`.
int Fail(std::string_view tool, std::string_view message, int code = kExitFailure);
// Prints "TOOL: message" and the --help hint on stderr and returns kExitUsage.
int UsageError(std::string_view tool, std::string_view message);

}  // namespace nightcar::cli
