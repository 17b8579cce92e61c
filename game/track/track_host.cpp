#include "game/track/track_host.h"

#include "engine/services/player_prefs.h"

namespace game {

float TrackHost::SfxVolume() {
    if (sfxVolume) return sfxVolume();
    return engine::PlayerPrefs::GetFloat("SFXVolume", 1);
}

}  // namespace game
