/*
 * Moves a train along the track's y axis from backY toward frontY as level progress arrives.
 * Progress events set targetY, and Update eases actualY toward it each frame and writes the result
 * to the placement component. SetStartEnd picks the slice of the whole chase that the running
 * level covers.
 */
#include "game/track/train_chase_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/events.h"
#include "game/track/math_utils.h"

namespace game {

IsometricObject* TrainChaseBehavior::placement() {
    // Looked up on first use and then cached, so callers need no set-up order.
    if (!isometricTransform && gameObject()) {
        IsometricObject* iso = gameObject()->GetComponent<IsometricObject>();
        if (!iso) iso = gameObject()->AddComponent<IsometricObject>();
        isometricTransform = iso;
    }
    return isometricTransform.get();
}

void TrainChaseBehavior::OnEnable() {
    EventManager::StartListening(events::RunnerUpdateProgress,
                                 EventListener::Of<&TrainChaseBehavior::OnLevelProgress>(this));
    // Both values start at the back, so enabling again restarts the approach.
    targetY = actualY = backY;
}

void TrainChaseBehavior::OnDisable() {
    EventManager::StopListening(events::RunnerUpdateProgress,
                                EventListener::Of<&TrainChaseBehavior::OnLevelProgress>(this));
}

void TrainChaseBehavior::SetTargetY(float p) {
    // With a slice of 0.5 to 1, p = 0.5 maps to 0.75, and the default ends give 18 + (-34 * 0.75)
    // = -7.5.
    float q = MathUtils::Map(p, 0, 1, levelStartP, levelEndP);
    targetY = backY + (frontY - backY) * MathUtils::Clamp01(q);
}

void TrainChaseBehavior::SetStartEnd(float levelStartVal, float levelEndVal) {
    levelStartP = levelStartVal;
    levelEndP = levelEndVal;
    // Only the target jumps to the start of the slice; actualY eases there in Update.
    SetTargetY(0);
}

void TrainChaseBehavior::OnLevelProgress(EventMessage* message) {
    if (auto progress = MessageGet<float>(message, keys::progress)) SetTargetY(*progress);
}

void TrainChaseBehavior::Update() {
    // While stepping is off, progress events still move targetY, so the train resumes toward the
    // latest target.
    if (!stepEnabled_) return;
    const float dt = engine::Time::deltaTime();
    scaledTime += dt;
    // The wobble is added into actualY and so accumulates; at time scale 0 the sine would be
    // frozen at one value and push the train along every frame, hence the zero.
    oscValue = engine::Time::timeScale() == 0 ? 0 : oscRange * std::sin(scaledTime * oscSpeed);
    // An exponential approach (time constant about 1 s) plus the wobble.
    actualY = actualY + (targetY - actualY) * MathUtils::Clamp01(dt) + oscValue;
    if (IsometricObject* iso = placement()) iso->SetPos({iso->IsoPosition().x, actualY});
}

void TrainChaseBehavior::DescribeFields(engine::ComponentTypeBuilder<TrainChaseBehavior>& f) {
    f.Field("isometricTransform", &TrainChaseBehavior::isometricTransform)
        .Field("backY", &TrainChaseBehavior::backY)
        .Field("frontY", &TrainChaseBehavior::frontY)
        .Field("levelStartP", &TrainChaseBehavior::levelStartP)
        .Field("levelEndP", &TrainChaseBehavior::levelEndP)
        .Field("oscRange", &TrainChaseBehavior::oscRange)
        .Field("oscSpeed", &TrainChaseBehavior::oscSpeed);
}

}  // namespace game
