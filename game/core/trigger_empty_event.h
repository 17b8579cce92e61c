// TriggerEmptyEvent: bound to a button, raises its event on the bus with no message.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace game {

class TriggerEmptyEvent : public engine::Component {
  public:
    std::string eventName;
    static void DescribeFields(engine::ComponentTypeBuilder<TriggerEmptyEvent>& f) {
        f.Field("eventName", &TriggerEmptyEvent::eventName);
    }
    void TriggerEvent();
};

}  // namespace game
