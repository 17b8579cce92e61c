// TriggerEmptyEvent: raises its event on the bus with no message when the Button on its own
// object is clicked (or when TriggerEvent is called).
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

  protected:
    void Awake() override;
};

}  // namespace game
