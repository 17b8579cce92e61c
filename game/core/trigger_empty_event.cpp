/*
 * Ties a click on the Button beside this component to the event bus, sending the name held in
 * eventName.
 */
#include "game/core/trigger_empty_event.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "game/core/event_manager.h"

namespace game {

void TriggerEmptyEvent::Awake() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    // The Ref is checked at each click, so a click after this component is gone does nothing.
    engine::Ref<TriggerEmptyEvent> self(this);
    button->onClick.AddListener([self] {
        if (TriggerEmptyEvent* me = self.get()) me->TriggerEvent();
    });
}

void TriggerEmptyEvent::TriggerEvent() {
    EventManager::TriggerEvent(eventName, nullptr);
}

}  // namespace game
