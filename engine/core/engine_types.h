// The engine's own component types (UI, sprites, text, audio, ...), registered by every Engine
// at start-up so that templates and scenes can name them. An engine module with components
// adds one call to its registration function in engine_types.cpp. The game registers its own
// types separately (the app and the game's tests do it before loading content).
#pragma once

namespace engine {

void RegisterEngineComponentTypes();

}  // namespace engine
