// RegisterGameTypes: the one registration root of the game. Calls each module's
// Register<Module>Module(), lowest first, so scenes and templates can create every component
// type and the story finds every command. Called once at start-up (and by test fixtures).
#pragma once

namespace game {

void RegisterGameTypes();

}  // namespace game
