/*
 * Reads numeric settings with the type and default from the table, so callers need to know
 * neither.
 */
#include "game/core/settings_keys.h"

#include "engine/services/player_prefs.h"

namespace game::settings {

float Read(std::string_view key) {
    const SettingKey* entry = Find(key);
    if (!entry) return 0;
    switch (entry->type) {
        case SettingType::Float:
            return engine::PlayerPrefs::GetFloat(key, entry->defaultValue);
        case SettingType::Int:
            return float(engine::PlayerPrefs::GetInt(key, int(entry->defaultValue)));
        case SettingType::String:
            // Text settings have no numeric value, so the store is not read.
            return 0;
    }
    return 0;
}

bool ReducedMotionOn() {
    // This 0 repeats the table's default; change both together.
    return engine::PlayerPrefs::GetInt(ReducedMotion, 0) > 0;
}

float FadeDuration(float seconds) {
    // With reduced motion on, 0.8 s becomes 0.2 s.
    return ReducedMotionOn() ? seconds * 0.25f : seconds;
}

}  // namespace game::settings
