/*
 * Looks for a set hook first and then touches neither GameFlow nor PlayerPrefs.
 * GameFlow::Current() is fetched anew on each call, so nothing is cached and a null manager is
 * tolerated.
 */
#include "game/track/track_host.h"

#include "engine/services/player_prefs.h"
#include "game/core/game_flow.h"

namespace game {

bool TrackHost::InConversation() {
    if (inConversation) return inConversation();
    GameFlow* manager = GameFlow::Current();
    return manager && manager->inConversation();
}

std::string TrackHost::EnvironmentName() {
    if (environmentName) return environmentName();
    GameFlow* manager = GameFlow::Current();
    return manager ? manager->GetEnvironmentName() : "";
}

float TrackHost::SfxVolume() {
    if (sfxVolume) return sfxVolume();
    return engine::PlayerPrefs::GetFloat("SFXVolume", 1);
}

}  // namespace game
