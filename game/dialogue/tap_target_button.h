// TapTargetButton: a button clicked by the emulated pointer of MobileInput instead of the raw
// platform pointer, so that a tap reaches the story only through the emulated input (which the
// on-screen controls write from touches, the mouse and the keyboard). A click is a press and a
// release of mouse button 0 both over the button (it is the topmost UI hit at both points), the
// press made while the button took clicks. ForgetPress drops a press still held, so its release
// clicks nothing (the owner calls it when what the press was meant for has gone).
#pragma once

#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace game {

class TapTargetButton : public engine::Button {
  public:
    static void DescribeFields(engine::ComponentTypeBuilder<TapTargetButton>& f) {
        DescribeSelectable(f);
    }
    // Raw pointer clicks are not taps: they arrive through MobileInput instead.
    void OnPointerClick(engine::PointerEventData&) override {}
    // The press held now, if any, no longer clicks on its release.
    void ForgetPress() { pressedOver_ = false; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    bool IsOver(float x, float y) const;
    bool pressedOver_ = false;
};

}  // namespace game
