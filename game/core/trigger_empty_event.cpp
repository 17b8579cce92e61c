#include "game/core/trigger_empty_event.h"

#include "game/core/event_manager.h"

namespace game {

void TriggerEmptyEvent::TriggerEvent() {
    EventManager::TriggerEvent(eventName, nullptr);
}

}  // namespace game
