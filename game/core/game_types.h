// Registration of the game's component types with the engine's type registry, so scenes and
// templates can create them. Called once at start-up (and by test fixtures).
#pragma once

namespace game {

void RegisterGameTypes();

}  // namespace game
