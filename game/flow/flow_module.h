// The flow module (the top of the game): the game manager and the registration root.
#pragma once

namespace game {

// GameManager and StartDialog, and the story commands that drive the game manager (screens,
// conversations, the HUD fades, the final push).
void RegisterFlowModule();

}  // namespace game
