// OscillateLocalPosition and OscillateScale: sway a node's local position (x and y) or its
// scale (each axis) along sine waves of the time since start, around the value it was
// created with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

class OscillateLocalPosition : public engine::Component {
  public:
    engine::Vector2 range;
    engine::Vector2 speed{1, 1};
    float sinOffset = 0;
    engine::Vector3 _initialPos;

    static void DescribeFields(engine::ComponentTypeBuilder<OscillateLocalPosition>& f);

  protected:
    void Awake() override;
    void Update() override;
};

class OscillateScale : public engine::Component {
  public:
    engine::Vector3 range;
    engine::Vector3 speed{1, 1, 1};
    float sinOffset = 0;
    engine::Vector3 _initialScale{1, 1, 1};

    static void DescribeFields(engine::ComponentTypeBuilder<OscillateScale>& f);

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
