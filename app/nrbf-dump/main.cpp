// nrbf-dump FILE: prints any MS-NRBF stream's generic graph as JSON, for debugging save files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/common/cli.h"
#include "engine/services/outside_file.h"
#include "nrbf/json.h"
#include "nrbf/reader.h"

namespace cli = nightcar::cli;

int main(int argc, char** argv) {
    auto app = cli::MakeApp("nrbf-dump",
                            "Print an MS-NRBF stream (a .NET binary-serialised file, such as a "
                            "save file) as a JSON graph on standard output.",
                            "nrbf-dump ~/.local/share/nightcar/saves.dat");
    std::string path;
    app->add_option("FILE", path, "The MS-NRBF file to read")->required();
    // Parse answers with an exit status of 0 or more when the program should end here; a negative
    // value means carry on.
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;

    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, 256 * engine::kMiB, &text, &failure))
        return cli::Fail("nrbf-dump", failure.message());
    // The file helper fills a string while the reader takes bytes, so the content is copied and
    // both copies live until the end: a 200 MiB file takes about 400 MiB before the graph is
    // built.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto graph = nrbf::Read(bytes);
    // Checked before anything is printed, so main writes no partial JSON to standard output for a
    // stream that fails to read.
    if (!graph) return cli::Fail("nrbf-dump", path + ": " + graph.error().ToString());
    std::cout << nrbf::ToJson(*graph) << '\n';
    return cli::kExitOk;
}
