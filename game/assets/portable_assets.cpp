#include "game/assets/portable_assets.h"

#include <cctype>

namespace game {

std::string PortableAssets::NormalizeKey(std::string_view key) {
    size_t begin = 0, end = key.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(key[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(key[end - 1]))) --end;
    std::string out(key.substr(begin, end - begin));
    for (char& c : out) {
        if (c == '\\') c = '/';
        else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::shared_ptr<void> PortableAssets::LoadUntyped(std::string_view key, engine::ResourceType type,
                                                  const std::type_info& info) {
    const std::string n = NormalizeKey(key);
    if (n.empty()) return nullptr;
    const std::string cacheKey = std::string(info.name()) + "|" + n;
    if (auto it = Cache.find(cacheKey); it != Cache.end() && it->second) return it->second;

    std::shared_ptr<void> loaded;
    if (auto path = PortableAssetsRegistry::Find(n)) loaded = engine::Resources::Load(*path, type);
    if (!loaded) {
        const std::string segment = n.substr(n.rfind('/') + 1);  // npos + 1 == 0
        for (const char* folder : kFallbackFolders) {
            loaded = engine::Resources::Load(std::string(kRoot) + folder + "/" + segment, type);
            if (loaded) break;
        }
    }
    if (!loaded) {
        engine::Log::Warning("[PortableAssets] Missing local asset for key '" + std::string(key) +
                             "' (" + type.name() + ")");
        return nullptr;
    }
    Cache[cacheKey] = loaded;
    return loaded;
}

std::vector<std::shared_ptr<void>> PortableAssets::LoadAllUntyped(std::string_view key,
                                                                  engine::ResourceType type,
                                                                  const std::type_info& info) {
    const std::string n = NormalizeKey(key);
    std::vector<std::shared_ptr<void>> result;
    if (n == "inventoryitem") {
        const std::string prefix = std::string(kRoot) + "InventoryItems/";
        for (const auto& [rowKey, path] : PortableAssetsRegistry::Rows()) {
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            if (auto item = engine::Resources::Load(path, type)) result.push_back(item);
        }
        return result;
    }
    if (auto one = LoadUntyped(n, type, info)) result.push_back(one);
    return result;
}

void PortableAssets::ResetForTests() { Cache.clear(); }

}  // namespace game
