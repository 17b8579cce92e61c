// Durable replacement of a file (the save file, the settings, the level database): the new bytes
// either fully replace the old file or the old file stays as it was, also across a crash or a
// power cut.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to a new temporary file in path's folder, flushes it to the disk (fsync), renames
// it over path and flushes the folder so the rename itself survives a power cut. Returns false
// with *error naming the file and the cause when any step fails; the temporary file is then
// removed and path is unchanged (a failure in the last step, the folder flush, leaves the new
// content in place but is still reported, since it may not survive a crash).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error);

}  // namespace engine
