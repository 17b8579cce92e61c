// The playthrough's own files beside the save file, each a versioned JSON document written
// atomically: the resume point (the last line the player saw, as the very record a save slot
// holds, with the playthrough's history) and the history of each manual save slot. The three-slot
// save file itself is never touched here. A file that cannot be read is renamed aside with a time
// stamp and ignored, with an error logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/save_data.h"

namespace game {

// One line or choice of the history log. A taken choice has choice set and its text in text.
struct HistoryEntry {
    std::string speaker;
    std::string text;
    bool choice = false;

    bool operator==(const HistoryEntry&) const = default;
};
using History = std::vector<HistoryEntry>;

struct ResumePoint {
    SaveData slot;
    History history;

    bool operator==(const ResumePoint&) const = default;
};

namespace playthrough_files {

inline constexpr const char* kResumeFileName = "ResumePoint.json";
inline constexpr const char* kSlotHistoryFileName = "SaveHistory.json";
inline constexpr int kResumeVersion = 1;
inline constexpr int kSlotHistoryVersion = 1;

// In the persistent data folder.
std::filesystem::path ResumePath();
std::filesystem::path SlotHistoryPath();

std::string ResumePointToJson(const ResumePoint& point);
// nullopt, with what and where in error, for text that is not a resume point of this version.
std::optional<ResumePoint> ResumePointFromJson(std::string_view json, std::string& error);

bool WriteResumePoint(const ResumePoint& point, std::string& error);
// The resume point on disk; nullopt when there is none, or when it cannot be read (it is then
// kept aside and the error logged).
std::optional<ResumePoint> ReadResumePoint();
bool HasResumePoint();
void RemoveResumePoint();

// The history of each of `slots` save slots (empty ones for a missing or unreadable file; an
// unreadable one is kept aside and logged).
std::vector<History> ReadSlotHistories(int slots);
bool WriteSlotHistory(int slot, int slots, const History& history, std::string& error);

// Renames an unreadable file aside ("<file>.unreadable-YYYYMMDD-HHMMSS") and logs why.
void KeepAside(const std::filesystem::path& path, const std::string& why);

}  // namespace playthrough_files
}  // namespace game
