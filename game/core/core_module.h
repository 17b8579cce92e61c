// Registration of the core module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers EventManager (the bus) and TriggerEmptyEvent.
void RegisterCoreModule();

}  // namespace game
