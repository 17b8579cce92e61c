// TrainChaseBehavior: the train's rear car in the final push. It starts far ahead on the track
// and closes in on the runner as the running level progresses, over the level's own slice of
// the whole chase, easing toward its target with a small wobble.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"
#include "game/track/isometric_object.h"

namespace game {

class TrainChaseBehavior : public engine::Component {
  public:
    engine::Ref<IsometricObject> isometricTransform;
    float backY = 18;
    float frontY = -16;
    float levelStartP = 0;
    float levelEndP = 1;
    float oscRange = 0.01f;
    float oscSpeed = 0.5f;
    float oscValue = 0;
    float targetY = 0;
    float actualY = 0;
    float scaledTime = 0;

    void SetStartEnd(float levelStartVal, float levelEndVal);
    // p is the running level's progress 0..1.
    void SetTargetY(float p);
    void Reset() { SetTargetY(0); }

    void SetStepEnabled(bool on) { stepEnabled_ = on; }
    bool stepEnabled() const { return stepEnabled_; }
    // The placement component (found on the object when not set).
    IsometricObject* placement();

    static void DescribeFields(engine::ComponentTypeBuilder<TrainChaseBehavior>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnLevelProgress(EventMessage* message);
    bool stepEnabled_ = true;
};

}  // namespace game
