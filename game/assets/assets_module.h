// Registration of the assets module's component types with the engine's type registry.
#pragma once

namespace game {

// Registers PortableAssetsDispatcher, which delivers asset-request completions.
void RegisterAssetsModule();

}  // namespace game
