// The runner simulator's inputs: its command line and its input script ("SECONDS KEY down|up"
// lines). Parsing only; every problem names the argument or the file and line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/input/mobile_input.h"

namespace runner_sim {

struct KeyEvent {
    double seconds = 0;
    game::KeyCode key = game::KeyCode::Space;
    bool down = false;
    int line = 0;
};

struct Setting {
    std::string key;
    std::string value;
};

struct Options {
    std::string dbFile;
    std::optional<int> levelId;
    std::string levelFile;
    double dt = 1.0 / 60.0;
    double maxSeconds = 300;
    std::string inputFile;
    std::vector<Setting> settings;
    bool finalPush = false;
    bool trace = false;
};

// The command line as given, before its values are checked.
struct Arguments {
    std::string dbFile;
    std::string levelId;  // empty when not given
    std::string levelFile;
    std::string dt;
    std::string maxSeconds;
    std::string inputFile;
    std::vector<std::string> settings;  // KEY=VALUE words
    bool finalPush = false;
    bool trace = false;
};

// Checks the values and how they combine; nullopt with a message in *error on bad usage.
std::optional<Options> CheckArguments(const Arguments& a, std::string* error);

// Parses an input script; blank lines and lines starting with '#' are skipped. Events come back
// sorted by time (stable, so same-time lines keep their order).
std::optional<std::vector<KeyEvent>> ParseInputScript(const std::string& text,
                                                      const std::string& source,
                                                      std::string* error);

// What is wrong with a --setting (an unknown key, a value that is not a decimal number or is out
// of the key's range), or nothing.
std::optional<std::string> CheckSetting(const Setting& setting);

// "Space", "Left", ... -> the emulated key; nullopt for other names.
std::optional<game::KeyCode> KeyByName(const std::string& name);

}  // namespace runner_sim
