/*
 * Turns asset keys into shared resource objects. A single request is answered from the cache, then
 * the registry table, then the folder search, and a hit is cached. List requests branch first:
 * portrait keys filter the portrait list, "inventoryitem" walks the registry rows, and anything
 * else becomes a single load. Portrait lookups by name and expression share that same list and the
 * name rules of ResolvePortraitKey. The cache and the portrait list are static and last until
 * ResetForTests.
 */
#include "game/assets/portable_assets.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so the byte goes through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string PortableAssets::NormalizeKey(std::string_view key) {
    size_t begin = 0, end = key.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(key[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(key[end - 1]))) --end;
    // Example: " Music\Theme " becomes "music/theme"; spaces inside the key stay.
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
    // The type is part of the cache key because callers cast the result statically: an object
    // cached under another type must not be returned here.
    const std::string cacheKey = std::string(info.name()) + "|" + n;
    if (auto it = Cache.find(cacheKey); it != Cache.end() && it->second) return it->second;

    std::shared_ptr<void> loaded;
    // A registry row whose resource does not load still falls through to the folder search.
    if (auto path = PortableAssetsRegistry::Find(n)) loaded = engine::Resources::Load(*path, type);
    if (!loaded) {
        // The search uses the last path segment: "music/theme" gives "theme", tried first as
        // "PortableAssets/StageImages/theme".
        const std::string segment = n.substr(n.rfind('/') + 1);  // npos + 1 == 0
        for (const char* folder : kFallbackFolders) {
            loaded = engine::Resources::Load(std::string(kRoot) + folder + "/" + segment, type);
            if (loaded) break;
        }
    }
    // A miss is not cached, so asking again repeats the search and the warning.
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
    if (n.starts_with("portraits/")) {
        // 10 is the length of "portraits/"; the rest is the character name.
        const std::string c = ResolvePortraitKey(std::string_view(n).substr(10));
        if (c.empty()) return result;
        // The closing underscore keeps names apart: "portrait_ann_" does not match
        // "portrait_anna_happy".
        const std::string prefix = "portrait_" + c + "_";
        // Portraits exist as sprites, so a request for another type gets an empty list.
        const bool sprites = type == engine::ResourceType::Of<engine::Sprite>();
        for (const PortraitEntry& entry : AllPortraitSprites())
            if (sprites && entry.lowerName.starts_with(prefix)) result.push_back(entry.sprite);
        return result;
    }
    if (n == "inventoryitem") {
        const std::string prefix = std::string(kRoot) + "InventoryItems/";
        for (const auto& [rowKey, path] : PortableAssetsRegistry::Rows()) {
            // The folder is matched on the row's path, case included, not on its key.
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            // These loads bypass Cache, and a row that fails to load is left out without a
            // warning.
            if (auto item = engine::Resources::Load(path, type)) result.push_back(item);
        }
        return result;
    }
    if (auto one = LoadUntyped(n, type, info)) result.push_back(one);
    return result;
}

std::string PortableAssets::ResolvePortraitKey(std::string_view characterName) {
    const std::string s = Lower(Trim(characterName));
    if (s == "pellam" || s == "namelessmc" || s == "player") return "namelessmc";
    // The train's announcements have a voice but no face.
    if (s == "conductor's wife" || s == "everyone" || s == "wisket" || s == "train") return "";
    return s;
}

const std::vector<PortableAssets::PortraitEntry>& PortableAssets::AllPortraitSprites() {
    if (portraitSprites) return *portraitSprites;
    // Set before loading, so an empty folder also counts as built and is not listed again.
    portraitSprites.emplace();
    const auto type = engine::ResourceType::Of<engine::Sprite>();
    for (const engine::ResourceFile& file :
         engine::Resources::List(std::string(kRoot) + "Portraits", type)) {
        auto sprite = std::static_pointer_cast<engine::Sprite>(engine::Resources::Load(file.path, type));
        if (!sprite) continue;
        std::string lower = Lower(file.name);
        // A later sprite of the same name replaces the earlier one in its place.
        auto same = std::find_if(portraitSprites->begin(), portraitSprites->end(),
                                 [&](const PortraitEntry& e) { return e.lowerName == lower; });
        if (same != portraitSprites->end()) {
            // The entry keeps the spelling and position of the first file.
            same->sprite = sprite;
        } else {
            portraitSprites->push_back({file.name, std::move(lower), sprite});
        }
    }
    return *portraitSprites;
}

std::shared_ptr<engine::Sprite> PortableAssets::GetPortrait(std::string_view characterName,
                                                            std::string_view expression) {
    const std::string c = ResolvePortraitKey(characterName);
    if (c.empty()) return nullptr;
    const auto& all = AllPortraitSprites();
    auto find = [&](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        const std::string lower = Lower(name);
        for (const PortraitEntry& e : all)
            if (e.lowerName == lower) return e.sprite;
        return nullptr;
    };
    // Example: "Player" with "Happy" looks for "portrait_namelessmc_happy", then
    // "portrait_namelessmc_default".
    const std::string exp = expression.empty() ? "default" : std::string(expression);
    if (auto found = find("portrait_" + c + "_" + exp)) return found;
    return find("portrait_" + c + "_default");
}

// The registry table is not touched here; it has its own ResetForTests.
void PortableAssets::ResetForTests() {
    Cache.clear();
    portraitSprites.reset();
}

}  // namespace game
