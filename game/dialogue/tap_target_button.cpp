#include "game/dialogue/tap_target_button.h"

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/input/mobile_input.h"

namespace game {

bool TapTargetButton::IsOver(float x, float y) const {
    engine::Graphic* hit = engine::EventSystem::RaycastTop({x, y});
    engine::GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    return hitObject && (hitObject == gameObject() || hitObject->IsChildOf(gameObject()));
}

void TapTargetButton::Update() {
    Button::Update();
    const MobileInput::Vector3 position = MobileInput::mousePosition();
    // A press made while clicks were off (a fade, a hold) is not a click on what comes after.
    if (MobileInput::GetMouseButtonDown(0))
        pressedOver_ = IsInteractable() && IsOver(position[0], position[1]);
    if (MobileInput::GetMouseButtonUp(0)) {
        const bool click = pressedOver_ && IsOver(position[0], position[1]);
        pressedOver_ = false;
        if (click) Press();
    }
}

void TapTargetButton::OnDisable() {
    pressedOver_ = false;
    Button::OnDisable();
}

}  // namespace game
