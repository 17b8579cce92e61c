/*
 * Gives the tools one way to build a CLI11 parser, run it and report problems. A caller gets a
 * parser from MakeApp, declares its own options on it, then hands it to Parse, which turns CLI11's
 * exceptions into printed text and an exit code. UsageError and Fail differ in the hint and the
 * code: a usage error points to --help and returns kExitUsage, while Fail returns the code it is
 * given.
 */
#include "app/common/cli.h"

#include <iostream>

namespace nightcar::cli {

std::string VersionLine(std::string_view tool) {
    return std::string(tool) + " " + std::string(Version()) + " (commit " +
           std::string(GitCommit()) + ")";
}

std::unique_ptr<CLI::App> MakeApp(const std::string& tool, const std::string& description,
                                  const std::string& examples) {
    auto app = std::make_unique<CLI::App>(description, tool);
    app->set_version_flag("--version", VersionLine(tool), "Print the version and exit");
    app->set_help_flag("-h,--help", "Print this help and exit");
    std::string footer = "Examples:\n";
    std::size_t start = 0;
    // Indents each example by two spaces. A newline at the very end adds no blank row, because
    // start then equals the size and the loop stops.
    while (start < examples.size()) {
        std::size_t end = examples.find('\n', start);
        if (end == std::string::npos) end = examples.size();
        footer += "  " + examples.substr(start, end - start) + "\n";
        start = end + 1;
    }
    footer += "\nExit status: 0 success, 1 the work failed (bad file, story error), 2 bad usage.";
    app->footer(footer);
    return app;
}

int Parse(CLI::App& app, int argc, char** argv) {
    // CLI11 reports help and version requests by throwing types derived from ParseError, so their
    // handlers must stand before the ParseError one, or --help would end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        // An unknown option explains more than the missing argument it may have displaced
        // (CLI11 checks required arguments first).
        std::vector<std::string> unknown = app.remaining(true);
        if (!unknown.empty()) {
            std::string names;
            for (const std::string& arg : unknown) names += (names.empty() ? "" : " ") + arg;
            return UsageError(app.get_name(), (unknown.size() == 1 ? "unknown argument: "
                                                                   : "unknown arguments: ") +
                                                  names);
        }
        return UsageError(app.get_name(), e.what());
    }
    // Negative, so it cannot be mistaken for an exit code.
    return -1;
}

int Fail(std::string_view tool, std::string_view message, int code) {
    std::cerr << tool << ": " << message << "\n";
    return code;
}

int UsageError(std::string_view tool, std::string_view message) {
    std::cerr << tool << ": " << message << "\n"
              << "Run '" << tool << " --help' for the options.\n";
    return kExitUsage;
}

}  // namespace nightcar::cli
