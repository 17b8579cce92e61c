// PortableAssetsRegistry: the fixed table from normalised asset key to resource path
// ("PortableAssets/<Folder>/<Name>"), consulted before the loader's folder search. The rows are
// content (Data/AssetRegistry.json), kept in insertion order; the table is built on first use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class PortableAssetsRegistry {
public:
    // Resource path for a normalised key, or nothing.
    static std::optional<std::string> Find(std::string_view normalisedKey);
    // Every row in insertion order.
    static const std::vector<std::pair<std::string, std::string>>& Rows();
    // Resource path of the registry table itself.
    static constexpr const char* kTablePath = "Data/AssetRegistry";
    // Forget the table so the next use reads it again (tests that swap the content folder).
    static void ResetForTests();

private:
    struct Table {
        std::vector<std::pair<std::string, std::string>> rows;
        std::unordered_map<std::string, std::size_t> index;
    };
    static const Table& Paths();
    static inline std::optional<Table> paths_;
};

}  // namespace game
