// nrbf-dump FILE: prints any MS-NRBF stream's generic graph as JSON, for debugging save files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "nrbf/json.h"
#include "nrbf/reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nrbf-dump FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "nrbf-dump: %s: cannot open file\n", argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "nrbf-dump: %s: read error\n", argv[1]);
        return 1;
    }
    auto graph = nrbf::Read(bytes);
    if (!graph) {
        std::fprintf(stderr, "nrbf-dump: %s: %s\n", argv[1], graph.error().ToString().c_str());
        return 1;
    }
    std::cout << nrbf::ToJson(*graph) << '\n';
    return 0;
}
