// Registration of the track module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers the track minigame: tiles, projectiles, the runner, the trains and the track
// manager (bases before the kinds that inherit their fields).
void RegisterTrackModule();

}  // namespace game
