// Registration of the effects module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers the small sprite animators and the splash-screen effect.
void RegisterEffectsModule();

}  // namespace game
