// TrackHost: what the track minigame asks of the game around it, answered by whoever owns that
// state (the game manager, the audio manager). Empty hooks mean "no such manager": no
// conversation runs, the environment has no name, and the sound-effect volume is the stored
// "SFXVolume" setting.
#pragma once

#include <functional>
#include <string>

namespace game {

struct TrackHost {
    static inline std::function<bool()> inConversation;
    static inline std::function<std::string()> environmentName;
    static inline std::function<float()> sfxVolume;

    static bool InConversation() { return inConversation && inConversation(); }
    static std::string EnvironmentName() { return environmentName ? environmentName() : ""; }
    static float SfxVolume();
    // The environment of the final push, where the runner wears its outfit.
    static bool IsFinalPushEnvironment() { return EnvironmentName() == "Final_Push"; }
};

}  // namespace game
