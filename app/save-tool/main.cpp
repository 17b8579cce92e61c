// save-tool: shows, checks and writes save files for players' support and for tests.
//   save-tool dump FILE        print the slot list as JSON
//   save-tool check FILE       decode the file and report only failures
//   save-tool write JSON OUT   write the slot list given as JSON as a save file
// Exit status 0 on success, 1 when a file cannot be read, decoded or written, 2 on bad usage.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/common/cli.h"
#include "engine/services/outside_file.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_json.h"

namespace cli = nightcar::cli;

namespace {

int Fail(const std::string& message) {
    return cli::Fail("save-tool", message);
}

}  // namespace

int main(int argc, char** argv) {
    auto app = cli::MakeApp("save-tool", "Show, check and write Nightcar save files.",
                            "save-tool dump saves.dat > slots.json\n"
                            "save-tool check saves.dat\n"
                            "save-tool write slots.json saves.dat");
    app->require_subcommand(1);
    std::string file, json, out;
    CLI::App* dump = app->add_subcommand("dump", "Print the slot list as JSON on standard output");
    dump->add_option("FILE", file, "The save file")->required();
    CLI::App* check = app->add_subcommand("check", "Decode the file and report only failures");
    check->add_option("FILE", file, "The save file")->required();
    CLI::App* write = app->add_subcommand("write", "Write a slot list given as JSON as a save file");
    write->add_option("JSON", json, "The slot list, as printed by dump")->required();
    write->add_option("OUT", out, "The save file to write")->required();
    if (int code = cli::Parse(*app, argc, argv); code >= 0) return code;

    std::string error;
    if (dump->parsed() || check->parsed()) {
        auto list = game::ReadSaveFile(file, error);
        if (!list) return Fail(error);
        if (dump->parsed()) std::cout << game::SaveDataListToJson(*list);
        return cli::kExitOk;
    }
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(json, 64 * engine::kMiB, &text, &failure))
        return Fail(failure.message());
    auto list = game::SaveDataListFromJson(text, error);
    if (!list) return Fail(json + ": " + error);
    if (!game::WriteSaveFile(out, *list, error)) return Fail(error);
    return cli::kExitOk;
}
