// The one table of every stored-settings key the game reads or writes, with its type and the
// default a reader passes when the key was never written. Controls write a value and then raise
// "PlayerPrefUpdated" with "PlayerPrefKey"; readers re-read their own key on that event.
#pragma once

#include <array>
#include <string_view>

namespace game::settings {

enum class SettingType { Float, Int, String };

struct SettingKey {
    std::string_view key;
    SettingType type;
    float defaultValue;  // Int keys: 0 or 1, on when > 0; String keys: "" (0 here)
};

inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view SFXVolume = "SFXVolume";
inline constexpr std::string_view TextAnimation = "TextAnimation";
inline constexpr std::string_view FullscreenMode = "FullscreenMode";
inline constexpr std::string_view MonitorDisplayName = "MonitorDisplayName";
inline constexpr std::string_view MinigameInvincibility = "MinigameInvincibility";
inline constexpr std::string_view MinigameNoFloorGaps = "MinigameNoFloorGaps";
inline constexpr std::string_view MinigameSpeed = "MinigameSpeed";
inline constexpr std::string_view MinigameRingsRequired = "MinigameRingsRequired";

inline constexpr std::array<SettingKey, 9> kAll = {{
    {MusicVolume, SettingType::Float, 1},
    {SFXVolume, SettingType::Float, 1},
    {TextAnimation, SettingType::Int, 1},
    {FullscreenMode, SettingType::Int, 1},
    {MonitorDisplayName, SettingType::String, 0},
    {MinigameInvincibility, SettingType::Int, 0},
    {MinigameNoFloorGaps, SettingType::Int, 0},
    {MinigameSpeed, SettingType::Float, 1},
    {MinigameRingsRequired, SettingType::Float, 1},
}};

// The entry of a key, or null for a key that is not in the table.
constexpr const SettingKey* Find(std::string_view key) {
    for (const SettingKey& entry : kAll)
        if (entry.key == key) return &entry;
    return nullptr;
}

}  // namespace game::settings
