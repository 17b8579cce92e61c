/*
 * Reads the key-to-path table from its JSON resource on first use and answers lookups from memory.
 * Find and Rows both go through Paths, which builds the row list and a hash index of positions in
 * it, and logs problems instead of throwing JSON errors to the caller.
 */
#include "game/assets/portable_assets_registry.h"

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"

namespace game {

const PortableAssetsRegistry::Table& PortableAssetsRegistry::Paths() {
    if (paths_) return *paths_;
    // Set before reading, so a missing or unreadable file leaves an empty table that is not read
    // again until ResetForTests.
    paths_.emplace();
    auto text = engine::Resources::Load<engine::TextAsset>(kTablePath);
    if (!text) {
        engine::Log::Error(std::string("[PortableAssets] Asset registry missing: ") + kTablePath);
        return *paths_;
    }
    std::string source = std::string(kTablePath) + ".json";
    std::string error;
    auto doc = engine::JsonDocument::TryParse(text->text(), source, error);
    if (!doc) {
        engine::Log::Error("[PortableAssets] Asset registry unreadable: " + error);
        return *paths_;
    }
    try {
        for (const engine::JsonValue& row : doc->root()["rows"].Items()) {
            std::string key(row.At(0).AsString());
            std::string path(row.At(1).AsString());
            // The index stores the position the row is about to take in rows. On a duplicate key
            // the first row wins.
            if (!paths_->index.emplace(key, paths_->rows.size()).second) {
                engine::Log::Error("[PortableAssets] Asset registry: duplicate key '" + key +
                                   "' at " + row.path());
                continue;
            }
            paths_->rows.emplace_back(std::move(key), std::move(path));
        }
    } catch (const engine::JsonError& e) {
        // A malformed row ends the reading; the rows added before it stay usable.
        engine::Log::Error(std::string("[PortableAssets] Asset registry: ") + e.what());
    }
    return *paths_;
}

std::optional<std::string> PortableAssetsRegistry::Find(std::string_view normalisedKey) {
    const Table& table = Paths();
    auto it = table.index.find(std::string(normalisedKey));
    if (it == table.index.end()) return std::nullopt;
    return table.rows[it->second].second;
}

const std::vector<std::pair<std::string, std::string>>& PortableAssetsRegistry::Rows() {
    return Paths().rows;
}

void PortableAssetsRegistry::ResetForTests() { paths_.reset(); }

}  // namespace game
