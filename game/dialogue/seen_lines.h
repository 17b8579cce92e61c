// SeenLines: which story lines the player has been shown, in any playthrough, so that skip can
// fast-forward through them and stop at new text. A line is known by a 64-bit hash of the story
// path it was taken at and its speaker and text (an edited line in a story update is new
// again). The record is its own file in the data folder ("SeenLines.json", versioned), never
// part of the save slots; it is loaded on first use and written atomically, at most every few
// seconds while lines are being marked and when the game ends. An unreadable file is kept aside
// under a time-stamped name with a logged error and the record starts empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace game {

class SeenLines {
  public:
    static constexpr int kVersion = 1;
    static constexpr const char* kFileName = "SeenLines.json";
    // Seconds of real time between writes while lines are being marked.
    static constexpr double kFlushInterval = 5;

    // The record of this run (loaded from the data folder on first use, and again when the
    // data folder changes).
    static SeenLines& Instance();

    static std::uint64_t Key(std::string_view path, std::string_view speaker,
                             std::string_view text);

    bool Contains(std::uint64_t key);
    // Marks a line as seen; true when it was new.
    bool Mark(std::uint64_t key);
    size_t size();

    // Writes the record now when it changed; false with the error logged when it could not be
    // written (the record in memory is kept and written again later).
    bool Flush();
    // Flushes when it changed and kFlushInterval has passed since the last write.
    void FlushIfDue(double now);

    std::filesystem::path FilePath() const;
    // The file's name beside it when it was unreadable: "<file>.unreadable-YYYYMMDD-HHMMSS"
    // (with "-2", "-3", ... when that name is taken).
    static std::filesystem::path KeptAsidePath(const std::filesystem::path& file);
    // Parses the file's text; false with error when it is not a record of this version.
    static bool Parse(std::string_view text, std::unordered_set<std::uint64_t>& out,
                      std::string& error);
    std::string Serialize() const;

    // Forgets the record in memory (the next use reads the file again); tests.
    void Reset();

  private:
    void EnsureLoaded();

    std::unordered_set<std::uint64_t> lines_;
    std::string loadedFrom_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The file could not be written over (it is not a regular file): keep the record in memory.
    bool writeRefused_ = false;
    double lastFlush_ = 0;
};

}  // namespace game
