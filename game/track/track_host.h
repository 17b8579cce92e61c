// TrackHost: what the track minigame asks of the game around it: whether a conversation runs,
// the current environment's name (the runner wears its outfit in the final push) and the
// sound-effect volume. Answered by the game flow port and the stored settings; a hook that is
// set (tools, tests) answers instead.
#pragma once

#include <functional>
#include <string>

namespace game {

struct TrackHost {
    static inline std::function<bool()> inConversation;
    static inline std::function<std::string()> environmentName;
    static inline std::function<float()> sfxVolume;

    // False without a game manager.
    static bool InConversation();
    // "" without a game manager.
    static std::string EnvironmentName();
    // The stored "SFXVolume" (default 1).
    static float SfxVolume();
    // The environment of the final push, where the runner wears its outfit.
    static bool IsFinalPushEnvironment() { return EnvironmentName() == "Final_Push"; }
};

}  // namespace game
