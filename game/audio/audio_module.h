// The audio module's registration: its component types and the story commands it owns
// ("PlayMusic", "StopMusic", "PlaySFX", "PlayStorySFX").
#pragma once

namespace game {

void RegisterAudioModule();

}  // namespace game
