// DesktopInput: the desktop path into the emulated input. Until the on-screen touch controls
// exist, this is the one writer of MobileInput: once per frame it commits what was written the
// frame before (MobileInput::Commit) and then writes the real keyboard (Space, the four arrows,
// W, A, S, D) and mouse (button 0, and its position in screen pixels with the origin at the
// bottom-left) from engine/platform/input.h. Gameplay and dialogue read only MobileInput, so a
// click or a Space press reaches them the same way a touch will.
//
// Created once at start-up (Bootstrap) on its own object, kept across scene loads. Only one
// writer may commit per frame: the on-screen controls replace this component when they come.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace game {

class DesktopInput : public engine::Component {
  public:
    static constexpr const char* kObjectName = "DesktopInput";

    static void DescribeFields(engine::ComponentTypeBuilder<DesktopInput>&) {}

    // Creates the "DesktopInput" object (kept across scene loads) unless a live one exists.
    static DesktopInput* Bootstrap();
    static DesktopInput* Instance() { return instance_.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline engine::Ref<DesktopInput> instance_;
};

}  // namespace game
