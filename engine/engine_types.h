// The engine layer's registration root: the one place above every engine module that makes
// their component types, enums and resource loaders known to scenes and templates. Whoever
// creates an Engine for content (the app, the tools, the test fixtures) calls it once; each
// module's own Register<Module>Types() stays callable alone. The game registers its own types
// separately (game::RegisterGameTypes).
#pragma once

namespace engine {

// Platform, text, world and UI types. Safe to call more than once.
void RegisterEngineComponentTypes();

}  // namespace engine
