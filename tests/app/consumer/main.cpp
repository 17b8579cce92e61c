// Plays a compiled story's first line and rejects a stream that is not MS-NRBF, through the
// installed headers and libraries only.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "ink/story.h"
#include "nrbf/reader.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ink::LoadError error;
    auto story = ink::Story::FromJson(text.str(), &error);
    if (!story) {
        std::cerr << error.message << "\n";
        return 1;
    }
    std::cout << story->Continue();
    const std::vector<std::uint8_t> notNrbf = {1, 2, 3};
    if (nrbf::Read(notNrbf)) return 1;
    std::cout << "nrbf rejects junk\n";
    return 0;
}
