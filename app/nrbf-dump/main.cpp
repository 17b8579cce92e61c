// nrbf-dump FILE: prints any MS-NRBF stream's generic graph as JSON, for debugging save files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <vector>

#include "app/common/cli.h"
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
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        bool missing = !std::filesystem::exists(path, ec);
        return cli::Fail("nrbf-dump", path + ": cannot open file" + (missing ? " (not found)" : ""));
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return cli::Fail("nrbf-dump", path + ": read error");
    auto graph = nrbf::Read(bytes);
    if (!graph) return cli::Fail("nrbf-dump", path + ": " + graph.error().ToString());
    std::cout << nrbf::ToJson(*graph) << '\n';
    return cli::kExitOk;
}
