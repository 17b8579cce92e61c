/*
 * Makes the completion dispatcher known to the engine's type registry under its own class name.
 */
#include "game/assets/assets_module.h"

#include "engine/core/type_registry.h"
#include "game/assets/portable_assets_dispatcher.h"

namespace game {

void RegisterAssetsModule() {
    engine::RegisterComponent<PortableAssetsDispatcher>("PortableAssetsDispatcher");
}

}  // namespace game
