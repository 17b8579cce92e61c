#include "game/persistence/save_file.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "game/persistence/save_codec.h"

namespace game {
namespace {

// A save file is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

nrbf::Error FileError(const std::filesystem::path& path, const std::string& what) {
    return nrbf::Error{path.string() + ": " + what};
}

}  // namespace

nrbf::Result<SaveDataList> ReadSaveFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return FileError(path, "cannot read (" + ec.message() + ")");
    if (size > kMaxFileBytes) return FileError(path, "too large to be a save file");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return FileError(path, "cannot read");
    }
    auto list = DecodeSaveData(bytes);
    if (!list) return nrbf::Error{path.string() + ": " + list.error().message, list.error().offset};
    return list;
}

std::optional<nrbf::Error> WriteSaveFile(const std::filesystem::path& path,
                                         const SaveDataList& list) {
    auto bytes = EncodeSaveData(list);
    if (!bytes) return FileError(path, "cannot encode: " + bytes.error().message);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return FileError(temp, "cannot write");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return FileError(path, "cannot replace (" + ec.message() + ")");
    }
    return std::nullopt;
}

}  // namespace game
