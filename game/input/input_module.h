// Registration of the input module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers DesktopInput, the desktop path into the emulated input.
void RegisterInputModule();

}  // namespace game
