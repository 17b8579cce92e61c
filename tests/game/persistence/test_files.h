// Fixtures of the persistence tests: sample slot lists covering the shapes a save file takes,
// a scratch folder, and running the command-line programs the tests drive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/save_data.h"

namespace persistence_test {

struct SampleSave {
    std::string name;
    game::SaveDataList list;
};

// A story state of exactly `bytes` bytes of JSON text.
std::string StoryStateOfSize(size_t bytes);

// A typical filled slot.
game::SaveData FilledSlot(const std::string& room, size_t storyBytes);

// Every sample: the game's usual three slots, non-ASCII text, long story states, absent and
// empty lists and arrays, null items and long null runs, shared empty strings, float edges.
std::vector<SampleSave> SampleSaves();

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;  // exit status, or -1 if the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), capturing standard output and error.
RunResult RunProgram(const std::vector<std::string>& argv);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);

}  // namespace persistence_test
