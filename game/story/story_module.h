// Registration of the story module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers StoryManager (the story spine's own commands are built into InkParser).
void RegisterStoryModule();

}  // namespace game
