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

nrbf::Result<SaveDataList> ReadSaveFile(const std::filesystem::path& path) {
    std::string text;
    engine::FileReadError failure;
    if (!engine::ReadOutsideFile(path, kMaxFileBytes, &text, &failure))
        return nrbf::Error{failure.message()};
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto list = DecodeSaveData(bytes);
    if (!list) return nrbf::Error{path.string() + ": " + list.error().message, list.error().offset};
    return list;
}

std::optional<nrbf::Error> WriteSaveFile(const std::filesystem::path& path,
                                         const SaveDataList& list) {
    auto bytes = EncodeSaveData(list);
    if (!bytes) return nrbf::Error{path.string() + ": cannot encode: " + bytes.error().message};
    // A save the game could not load back (too large for the reader's memory budget) is
    // refused before it replaces a good file.
    if (auto back = DecodeSaveData(*bytes); !back)
        return nrbf::Error{path.string() +
                           ": not written: the save would not load back: " + back.error().message};
    std::string error;
    std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!engine::WriteFileAtomically(path, view, &error)) return nrbf::Error{error};
    return std::nullopt;
}

}  // namespace game
