// PortableAssets: the synchronous asset loader. A key is normalised, looked up in the key
// registry, else searched in a fixed list of resource folders; hits are cached by type and key
// and misses logged. Portraits are resolved by character name and expression.
#pragma once

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/sprite.h"
#include "engine/services/log.h"
#include "engine/services/resources.h"
#include "game/assets/portable_assets_registry.h"

namespace game {

class PortableAssets {
public:
    static constexpr const char* kRoot = "PortableAssets/";
    // Folders searched, in this order, for keys the registry does not know.
    static constexpr const char* kFallbackFolders[] = {"StageImages", "Music",   "SFX",
                                                       "Environments", "Screens", "Templates",
                                                       "InventoryItems"};

    // Trimmed, lower-cased (ASCII), backslashes turned into forward slashes.
    static std::string NormalizeKey(std::string_view key);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view key);
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view key);

    // Portrait key of a speaker: "namelessmc" for the player character's names, "" for
    // speakers without a portrait (the train's announcements among them), otherwise the
    // trimmed lower-cased name.
    static std::string ResolvePortraitKey(std::string_view characterName);
    // "portrait_<key>_<expression>", else the character's default portrait, else nothing.
    static std::shared_ptr<engine::Sprite> GetPortrait(std::string_view characterName,
                                                       std::string_view expression);

    // Nothing is ever unloaded.
    template <class H>
    static void Release(const H&) {}
    // Destroys a template instance; an absent one is ignored.
    static void ReleaseInstance(engine::GameObject* instance) {
        if (instance) engine::Destroy(instance);
    }

    // Forget cached objects (tests that swap the content folder).
    static void ResetForTests();

private:
    static std::shared_ptr<void> LoadUntyped(std::string_view key, engine::ResourceType type,
                                             const std::type_info& info);
    static std::vector<std::shared_ptr<void>> LoadAllUntyped(std::string_view key,
                                                             engine::ResourceType type,
                                                             const std::type_info& info);

    struct PortraitEntry {
        std::string name;
        std::string lowerName;
        std::shared_ptr<engine::Sprite> sprite;
    };
    // Every portrait sprite by name (matched ignoring case), in load order; built on first use.
    static const std::vector<PortraitEntry>& AllPortraitSprites();

    static inline std::map<std::string, std::shared_ptr<void>> Cache;
    static inline std::optional<std::vector<PortraitEntry>> portraitSprites;
};

template <class T>
std::shared_ptr<T> PortableAssets::Load(std::string_view key) {
    return std::static_pointer_cast<T>(
        LoadUntyped(key, engine::ResourceType::Of<T>(), typeid(T)));
}

template <class T>
std::vector<std::shared_ptr<T>> PortableAssets::LoadAll(std::string_view key) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& item : LoadAllUntyped(key, engine::ResourceType::Of<T>(), typeid(T)))
        out.push_back(std::static_pointer_cast<T>(item));
    return out;
}

}  // namespace game
