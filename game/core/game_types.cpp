#include "game/core/game_types.h"

#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"

namespace game {

void RegisterGameTypes() {
    // One line per component type; subsystems add theirs here.
    engine::RegisterComponent<EventManager>("EventManager");
}

}  // namespace game
