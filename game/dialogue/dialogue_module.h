// Registration of the dialogue module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers the dialogue box, its letter animations and choices.
void RegisterDialogueModule();

}  // namespace game
