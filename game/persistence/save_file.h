// Reading and writing a save file on disk: the whole slot list in one MS-NRBF file.
#pragma once

#include <filesystem>
#include <optional>

#include "game/persistence/save_data.h"
#include "nrbf/result.h"

namespace game {

// The file name inside the persistent data folder.
inline constexpr const char* kSaveFileName = "SaveData.data";

// Reads and decodes a save file (only a regular file of at most 64 MiB is read). Errors name the
// file and, for damaged content, the byte offset or member path.
nrbf::Result<SaveDataList> ReadSaveFile(const std::filesystem::path& path);

// Encodes `list` and replaces the file durably (engine::WriteFileAtomically), so a failed write
// or a crash never leaves a half-written save. Returns nullopt on success.
std::optional<nrbf::Error> WriteSaveFile(const std::filesystem::path& path,
                                         const SaveDataList& list);

}  // namespace game
