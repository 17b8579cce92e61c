// Registration of the input module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers the on-screen controls (MobileControls and its pad and hold button).
void RegisterInputModule();

}  // namespace game
