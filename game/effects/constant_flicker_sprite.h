// ConstantFlickerSprite: blinks its object's graphic fully on and off, switching every
// `switchRate` seconds; it starts visible each time it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace game {

class ConstantFlickerSprite : public engine::Component {
  public:
    float switchRate = 0.1f;
    float lastSwitchTime = 0;
    // The object whose graphic blinks: this one, fetched when enabled.
    engine::Ref<engine::GameObject> _renderer;

    float opacity() const { return opacity_; }

    static void DescribeFields(engine::ComponentTypeBuilder<ConstantFlickerSprite>& f);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    // forceAlpha >= 0 sets that opacity; otherwise toggles between 1 and 0.
    void SwitchColor(float forceAlpha);

    float opacity_ = 1;
};

}  // namespace game
