// The bus messages the track minigame raises most often, built in one place.
#pragma once

#include <string>

#include "game/core/event_manager.h"
#include "game/core/events.h"

namespace game::track_events {

// "RunnerSFX" with "name".
inline void RaiseSfx(const std::string& soundName) {
    EventManager::TriggerEvent(events::RunnerSFX, EventMessage{{keys::name, soundName}});
}

// "RunnerCameraShake" with "intensity".
inline void RaiseCameraShake(float intensity) {
    EventManager::TriggerEvent(events::RunnerCameraShake,
                               EventMessage{{keys::intensity, intensity}});
}

}  // namespace game::track_events
