/*
 * Places a train on the isometric track, drops its sprite onto it from above and plays the
 * reaction to a hit. Init comes first: it finds or adds the placement component and lifts the
 * sprite to the height the fall starts from. The two sequences are coroutines that suspend across
 * frames, so what they touch is tested again after a wait. Sprite alpha, hit count and emission
 * rates live in the component and carry over from one hit to the next.
 */
#include "game/track/train_battle_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/track/track_events.h"
#include "game/track/track_visuals.h"

namespace game {

engine::Vector2 TrainBattleBehavior::IsometricPosition() {
    return isometricTransform ? isometricTransform->IsoPosition() : engine::Vector2{};
}

void TrainBattleBehavior::SetIsometricPosition(engine::Vector2 pos) {
    if (isometricTransform) isometricTransform->SetPos(pos);
}

void TrainBattleBehavior::Init(float cartesianXpos) {
    IsometricObject* iso = gameObject()->GetComponent<IsometricObject>();
    if (!iso) iso = gameObject()->AddComponent<IsometricObject>();
    isometricTransform = iso;
    iso->SetPos({cartesianXpos, kTrackY});
    if (trainSprite) {
        // A reference, so the assignment moves the sprite itself; z is carried over unchanged.
        engine::Vector3& local = trainSprite->transform().localPosition;
        local = {0, kDropHeight, local.z};
    }
}

engine::Sequence TrainBattleBehavior::FallFromSkySequence() {
    // The lambdas capture this copy rather than the component, and test it on each call because
    // the sprite may be gone before the tween ends.
    engine::Ref<engine::GameObject> sprite = trainSprite;
    if (sprite) {
        // Awaited as a named local: a co_await on a temporary with a destructor is not safe
        // with every compiler we build with.
        engine::Tween fall =
            engine::TweenManager::Instance()
                .To(
                    sprite.get(),
                    [sprite] { return sprite ? sprite->transform().position().y : 0.0f; },
                    [sprite](float y) {
                        if (!sprite) return;
                        engine::Vector3 p = sprite->transform().position();
                        p.y = y;
                        sprite->transform().SetPosition(p);
                    },
                    0.0f, 0.3f)
                .SetEase(engine::Ease::InCubic);
        co_await fall;
        // The tween drives the world y to 0, but the resting place is local y 0; the two differ
        // when the parent is not at world height 0.
        if (sprite) sprite->transform().localPosition.y = 0;
    }
    track_events::RaiseCameraShake(20.0f);
    track_events::RaiseSfx("LedgeBreak");
    co_await engine::WaitForSeconds(3);
    if (trainWiggle) trainWiggle->SetActive(true);
}

void TrainBattleBehavior::SetSpriteAlpha(float alpha) {
    spriteAlpha_ = alpha;
    track_visuals::SetSpriteAlpha(trainSprite.get(), alpha);
}

engine::Sequence TrainBattleBehavior::TakeDamageSequence() {
    track_events::RaiseCameraShake(3.0f);
    // numHits is raised at the end of this sequence, so 2 here means the third hit.
    track_events::RaiseSfx(numHits == 2 ? "LedgeBreak" : "BossHit");
    const float start = engine::Time::time();
    while (engine::Time::time() - start < 1) {
        // Flips between 1 and 0.2 about every 0.1 s for one second.
        SetSpriteAlpha(std::fabs(spriteAlpha_ - 1) < 1e-5f ? 0.2f : 1.0f);
        co_await engine::WaitForSeconds(0.1f);
    }
    // The blink may stop on 0.2, so full opacity is restored explicitly.
    SetSpriteAlpha(1);
    // Tripling cannot lift a rate off zero, so a zero rate is seeded first: sparks go 0, 1, 3, 9
    // and smoke 0, 0.25, 0.75, 2.25.
    sparksEmissionRate = sparksEmissionRate == 0 ? 1 : sparksEmissionRate * 3;
    smokeEmissionRate = smokeEmissionRate == 0 ? 0.25f : smokeEmissionRate * 3;
    track_visuals::SetEmissionRate(sparksParticles.get(), sparksEmissionRate);
    track_visuals::SetEmissionRate(smokeParticles.get(), smokeEmissionRate);
    ++numHits;
}

void TrainBattleBehavior::DescribeFields(engine::ComponentTypeBuilder<TrainBattleBehavior>& f) {
    f.Field("isometricTransform", &TrainBattleBehavior::isometricTransform)
        .Field("trainSprite", &TrainBattleBehavior::trainSprite)
        .Field("sparksParticles", &TrainBattleBehavior::sparksParticles)
        .Field("smokeParticles", &TrainBattleBehavior::smokeParticles)
        .Field("trainWiggle", &TrainBattleBehavior::trainWiggle)
        .Field("numHits", &TrainBattleBehavior::numHits)
        .Field("sparksEmissionRate", &TrainBattleBehavior::sparksEmissionRate)
        .Field("smokeEmissionRate", &TrainBattleBehavior::smokeEmissionRate);
}

}  // namespace game
