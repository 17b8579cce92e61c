/*
 * Puts the event bus and TriggerEmptyEvent into the engine's type registry; no instance is created
 * here.
 */
#include "game/core/core_module.h"

#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/core/trigger_empty_event.h"

namespace game {

void RegisterCoreModule() {
    engine::RegisterComponent<EventManager>("EventManager");
    engine::RegisterComponent<TriggerEmptyEvent>("TriggerEmptyEvent");
}

}  // namespace game
