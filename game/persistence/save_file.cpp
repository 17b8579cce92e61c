#include "game/persistence/save_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/atomic_write.h"
#include "engine/services/outside_file.h"
#include "game/persistence/save_codec.h"

namespace game {
namespace {

// A save file is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * engine::kMiB;

}  // namespace

std::optional<SaveDataList> ReadSaveFile(const std::filesystem::path& path, std::string& error) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, kMaxFileBytes, &text, &failure)) {
        error = failure.message();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::string reason;
    auto list = DecodeSaveData(bytes, reason);
    if (!list) error = path.string() + ": " + reason;
    return list;
}

bool WriteSaveFile(const std::filesystem::path& path, const SaveDataList& list,
                   std::string& error) {
    std::string reason;
    auto bytes = EncodeSaveData(list, reason);
    if (!bytes) {
        error = path.string() + ": cannot encode: " + reason;
        return false;
    }
    // A save the game could not load back (too large for the reader's memory budget) is
    // refused before it replaces a good file.
    if (std::string backError; !DecodeSaveData(*bytes, backError)) {
        error = path.string() + ": not written: the save would not load back: " + backError;
        return false;
    }
    std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return engine::WriteFileAtomically(path, view, &error);
}

}  // namespace game
