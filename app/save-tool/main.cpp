// save-tool: shows, checks and writes save files for players' support and for tests.
//   save-tool dump FILE        print the slot list as JSON
//   save-tool check FILE       decode the file and report only failures
//   save-tool write JSON OUT   write the slot list given as JSON as a save file
// Exit status 0 on success, 1 when a file cannot be read, decoded or written, 2 on bad usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/services/outside_file.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"

namespace {

int Usage() {
    std::cerr << "usage: save-tool dump FILE\n"
                 "       save-tool check FILE\n"
                 "       save-tool write JSON OUT\n";
    return 2;
}

int Fail(const std::string& message) {
    std::cerr << "save-tool: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    if ((command == "dump" || command == "check") && argc == 3) {
        auto list = game::ReadSaveFile(argv[2]);
        if (!list) return Fail(list.error().ToString());
        if (command == "dump") std::cout << game::SaveDataListToJson(*list);
        return 0;
    }
    if (command == "write" && argc == 4) {
        std::string text;
        engine::FileReadError failure;
        if (!engine::ReadOutsideFile(argv[2], 64 * engine::kMiB, &text, &failure))
            return Fail(failure.message());
        game::SaveDataList list;
        std::string error;
        if (!game::SaveDataListFromJson(text, list, error)) {
            return Fail(std::string(argv[2]) + ": " + error);
        }
        if (auto failure = game::WriteSaveFile(argv[3], list)) return Fail(failure->ToString());
        return 0;
    }
    return Usage();
}
