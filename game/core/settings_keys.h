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
    float defaultValue;  // Int keys: a toggle (on when > 0) or a step; String keys: "" (0 here)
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
// Reading: the dialogue box's auto-advance and its comfort options.
inline constexpr std::string_view AutoAdvance = "AutoAdvance";
inline constexpr std::string_view AutoAdvanceDelay = "AutoAdvanceDelay";  // seconds
inline constexpr std::string_view TextSpeed = "TextSpeed";  // step: 0 slow ... 3 instant
inline constexpr std::string_view TextSize = "TextSize";    // step: 0, 1, 2
inline constexpr std::string_view HighContrastDialog = "HighContrastDialog";
inline constexpr std::string_view DyslexiaFont = "DyslexiaFont";
inline constexpr std::string_view ReducedMotion = "ReducedMotion";

// The steps of TextSpeed and TextSize.
inline constexpr int kTextSpeedSteps = 4;
inline constexpr int kTextSpeedInstant = 3;
inline constexpr int kTextSizeSteps = 3;

inline constexpr std::array<SettingKey, 16> kAll = {{
    {MusicVolume, SettingType::Float, 1},
    {SFXVolume, SettingType::Float, 1},
    {TextAnimation, SettingType::Int, 1},
    {FullscreenMode, SettingType::Int, 1},
    {MonitorDisplayName, SettingType::String, 0},
    {MinigameInvincibility, SettingType::Int, 0},
    {MinigameNoFloorGaps, SettingType::Int, 0},
    {MinigameSpeed, SettingType::Float, 1},
    {MinigameRingsRequired, SettingType::Float, 1},
    {AutoAdvance, SettingType::Int, 0},
    {AutoAdvanceDelay, SettingType::Float, 1.5f},
    {TextSpeed, SettingType::Int, 1},
    {TextSize, SettingType::Int, 0},
    {HighContrastDialog, SettingType::Int, 0},
    {DyslexiaFont, SettingType::Int, 0},
    {ReducedMotion, SettingType::Int, 0},
}};

// A key's stored value with its table default (a key not in the table reads 0).
float Read(std::string_view key);
// Whether the player asked for reduced motion (no shake, no glide, short fades), and a fade's
// duration under that choice: a quarter of it.
bool ReducedMotionOn();
float FadeDuration(float seconds);

// The entry of a key, or null for a key that is not in the table.
constexpr const SettingKey* Find(std::string_view key) {
    for (const SettingKey& entry : kAll)
        if (entry.key == key) return &entry;
    return nullptr;
}

}  // namespace game::settings
