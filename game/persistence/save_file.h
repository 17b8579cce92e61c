// Reading and writing a save file on disk: the whole slot list in one MS-NRBF file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/persistence/save_data.h"

namespace game {

// The file name inside the persistent data folder.
inline constexpr const char* kSaveFileName = "SaveData.data";

// Reads and decodes a save file (only a regular file of at most 64 MiB is read). On failure
// nullopt, and `error` names the file and, for damaged content, the byte offset or member path.
std::optional<SaveDataList> ReadSaveFile(const std::filesystem::path& path, std::string& error);

// Encodes `list` and replaces the file durably (engine::WriteFileAtomically), so a failed write
// or a crash never leaves a half-written save. False, with the reason in `error`, on failure.
bool WriteSaveFile(const std::filesystem::path& path, const SaveDataList& list,
                   std::string& error);

}  // namespace game
