#include "game/core/game_types.h"

#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/assets/portable_assets_dispatcher.h"

namespace game {

void RegisterGameTypes() {
    // One line per component type; subsystems add theirs here.
    engine::RegisterComponent<EventManager>("EventManager");
    engine::RegisterComponent<PortableAssetsDispatcher>("PortableAssetsDispatcher");
}

}  // namespace game
