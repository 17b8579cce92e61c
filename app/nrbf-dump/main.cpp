// nrbf-dump FILE: prints any MS-NRBF stream's generic graph as JSON, for debugging save files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "engine/services/outside_file.h"
#include "nrbf/json.h"
#include "nrbf/reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nrbf-dump FILE\n");
        return 2;
    }
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(argv[1], 256 * engine::kMiB, &text, &failure)) {
        std::fprintf(stderr, "nrbf-dump: %s\n", failure.message().c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto graph = nrbf::Read(bytes);
    if (!graph) {
        std::fprintf(stderr, "nrbf-dump: %s: %s\n", argv[1], graph.error().ToString().c_str());
        return 1;
    }
    std::cout << nrbf::ToJson(*graph) << '\n';
    return 0;
}
