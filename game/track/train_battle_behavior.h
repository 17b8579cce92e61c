// TrainBattleBehavior: the train that drops onto the track for the final battle of the final
// push: its fall from the sky and the damage it takes each time the runner lands on it, with
// sparks and smoke that grow with every hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "game/track/isometric_object.h"

namespace game {

class TrainBattleBehavior : public engine::Component {
  public:
    engine::Ref<IsometricObject> isometricTransform;
    engine::Ref<engine::GameObject> trainSprite;
    engine::Ref<engine::GameObject> sparksParticles;
    engine::Ref<engine::GameObject> smokeParticles;
    // The object carrying the oscillating-position component; activated once the train has
    // landed.
    engine::Ref<engine::GameObject> trainWiggle;
    int numHits = 0;
    // The effects' constant emission rates (particles per second), as set in the template.
    float sparksEmissionRate = 0;
    float smokeEmissionRate = 0;

    // Where the train stands, ten rows ahead of the runner's row.
    static constexpr float kTrackY = -8;
    // Height the sprite starts above its shadow spot.
    static constexpr float kDropHeight = 10.49f;

    engine::Vector2 IsometricPosition();
    void SetIsometricPosition(engine::Vector2 pos);

    void Init(float cartesianXpos);
    engine::Sequence FallFromSkySequence();
    engine::Sequence TakeDamageSequence();

    float spriteAlpha() const { return spriteAlpha_; }

    static void DescribeFields(engine::ComponentTypeBuilder<TrainBattleBehavior>& f);

  private:
    void SetSpriteAlpha(float alpha);
    float spriteAlpha_ = 1;
};

}  // namespace game
