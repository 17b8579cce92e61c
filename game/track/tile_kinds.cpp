/*
 * Implements the track's special tiles: springs, rings, spikes, gaps, falling objects, breaking
 * tiles, the train's hand and ring capsules. Their Init methods call the base Init and then set
 * their own contact size and flags. OnMove receives the distance to the runner and drives the
 * kinds that act on approach, which use a flag to fire once per Init. OnPlayerCollided judges a
 * state snapshot from the Player by footing and height, then hurts, launches or rewards the
 * runner.
 */
#include "game/track/tile_kinds.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/track/math_utils.h"
#include "game/track/player.h"
#include "game/track/track_events.h"
#include "game/track/track_visuals.h"

namespace game {

namespace {
// An unset object is ignored, and SetActive is called only when the object's own flag has to
// change.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
// Unlike SetShown, this looks at the whole hierarchy: an object under a switched-off parent counts
// as not shown even when its own flag is on.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}
}  // namespace

// Spring

void SpringTile::Init(engine::Color color, int levelRow) {
    // The base call must come first, since it sets colliderSize to 1 and would undo the narrower
    // window.
    Tile::Init(color, levelRow);
    colliderSize = 0.5f;
}

void SpringTile::OnPlayerCollided(Player* player) {
    // Leaving before any effect means a runner passing overhead sets off neither the clip nor the
    // sound.
    if (!player->GetPlayerState().grounded) return;
    player->SetVerticalVelocity(kLaunchVelocity, true);
    // After the bounce the spring goes back to the clip it shows now.
    track_visuals::PlayThenReturn(skinAnimator.get(), "Spring");
    track_events::RaiseSfx("Spring");
}

void SpringTile::DescribeFields(engine::ComponentTypeBuilder<SpringTile>& f) {
    f.Inherits<Tile>().Field("skinAnimator", &SpringTile::skinAnimator);
}

// Ring

void RingTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    colliderSize = 0.75f;
    // Clearing this lets a tile that is initialised again pay out again.
    consumed = false;
}

void RingTile::OnPlayerCollided(Player* player) {
    if (consumed) return;
    Player::StateData state = player->GetPlayerState();
    // The height limit applies only in the air; a grounded runner picks the ring up whatever
    // height is reported.
    if (!state.grounded && state.verticalPos > kMaxPickupHeight) return;
    track_events::RaiseSfx("Ring");
    // The callback holds its own reference instead of the tile, so it does not depend on the tile
    // still existing when the clip ends.
    engine::Ref<engine::GameObject> animObject = animator;
    track_visuals::PlayOneShot(animator.get(), "RingGet",
                               [animObject] { SetShown(animObject, false); });
    // The count is written directly, so the display has to be refreshed afterwards.
    player->rings += ringValue;
    player->UpdateRingsUI();
    // Contact can be reported again while the runner is within the window; this keeps the ring
    // from paying twice.
    consumed = true;
}

void RingTile::DescribeFields(engine::ComponentTypeBuilder<RingTile>& f) {
    f.Inherits<Tile>()
        .Field("ringValue", &RingTile::ringValue)
        .Field("animator", &RingTile::animator)
        .Field("consumed", &RingTile::consumed);
}

// Spike floor

void SpikeFloorTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    hurts = true;
    colliderSize = 0.6f;
}

void SpikeFloorTile::OnPlayerCollided(Player* player) {
    // Only a grounded runner is hurt, so any jump clears the spikes.
    if (player->GetPlayerState().grounded) player->Hurt(5);
}

// Gap

void GapTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    // Has to follow the base Init, which turns the floor on.
    floor = false;
}

// Falling object

void MeteorTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    hurts = true;
    colliderSize = 0.5f;
    hitTriggered = false;
    // The landing point is taken from where the object stands now, so Init must run before OnMove
    // has lifted it to its start point.
    if (meteor) meteorTarget = meteor->transform().localPosition;
}

void MeteorTile::OnMove(float playerDistance) {
    Tile::OnMove(playerDistance);
    if (hitTriggered) return;

    // Progress p runs from 0 to 1 over startDistance, which must not be 0. With a startDistance of
    // 10, p is 0 at 10 or more units before the landing distance, 0.5 at 5 units and 1 from the
    // landing distance on.
    float t = (playerDistance - kLandingDistance) / startDistance;
    float p = t < 0 ? 1 : 1 - std::min(t, 1.0f);

    // The tile flashes toward its highlight as the object approaches.
    float k = MathUtils::Clamp01(MathUtils::EvaluateCurve(blinkCurve, std::min(2 * p, 1.0f)));
    // k was sampled at twice the progress, so the curve is used up at p 0.5, just as the fall
    // begins. From there the tile holds the curve's end value.
    SetSpriteColor({defaultCol.r + (darkenedCol.r - defaultCol.r) * k,
                    defaultCol.g + (darkenedCol.g - defaultCol.g) * k,
                    defaultCol.b + (darkenedCol.b - defaultCol.b) * k,
                    defaultCol.a + (darkenedCol.a - defaultCol.a) * k});

    // The object falls during the second half of the approach.
    if (meteor) {
        // p 0.5 gives 0, 0.75 gives 0.5 and 1 gives 1. With no start point set, the object simply
        // waits at its target.
        float fall = MathUtils::Clamp01((p - 0.5f) * 2);
        engine::Vector3 start =
            meteorStartPoint ? meteorStartPoint->transform().localPosition : meteorTarget;
        // The position is worked out afresh from the distance instead of being added up, so the
        // fall does not depend on frame rate.
        meteor->transform().localPosition = start + (meteorTarget - start) * fall;
    }

    // The shadow stays invisible for the first 5% of the approach. At p 0.525, g is 0.5, which
    // gives an alpha of 0.3 and a scale of 0.25 by 0.125.
    float g = MathUtils::Clamp01((p - 0.05f) / 0.95f);
    shadowColor_ = {0, 0, 0, 0.6f * g};
    if (shadow) {
        track_visuals::SetSpriteColor(shadow.get(), shadowColor_);
        shadow->transform().localScale = {0.5f * g, 0.25f * g, g};
    }

    // p is set to 1 once the landing distance is passed, so a long frame that skips over it still
    // triggers the impact. The flag then ends all further work in OnMove.
    if (p >= 1) {
        SetShown(meteor, false);
        SetShown(shadow, false);
        track_events::RaiseSfx("BossHit");
        track_visuals::PlayOneShot(explosionAnim.get(), "Explode", nullptr);
        hitTriggered = true;
    }
}

void MeteorTile::OnPlayerCollided(Player* player) {
    Player::StateData state = player->GetPlayerState();
    // In the air, only heights strictly between 0 and kClearHeight are hit. A runner at
    // kClearHeight clears it, and one below the floor is left alone.
    if (state.grounded || (state.verticalPos > 0 && state.verticalPos < kClearHeight))
        player->Hurt(5);
}

void MeteorTile::DescribeFields(engine::ComponentTypeBuilder<MeteorTile>& f) {
    f.Inherits<Tile>()
        .Field("startDistance", &MeteorTile::startDistance)
        .Field("blinkCurve", &MeteorTile::blinkCurve)
        .Field("meteor", &MeteorTile::meteor)
        .Field("meteorStartPoint", &MeteorTile::meteorStartPoint)
        .Field("shadow", &MeteorTile::shadow)
        .Field("explosionAnim", &MeteorTile::explosionAnim)
        .Field("meteorTarget", &MeteorTile::meteorTarget)
        .Field("hitTriggered", &MeteorTile::hitTriggered);
}

// Breaking tile

void BreakingTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    // The floor is off from the start, not just after the break, so the runner has to be in the
    // air here even while the tile still looks whole.
    floor = false;
    hitTriggered = false;
    if (meteor) {
        // A reference is needed so that the assignment reaches the transform. x and y go back to 0
        // after an earlier rise, while z is kept.
        engine::Vector3& local = meteor->transform().localPosition;
        local = {0, 0, local.z};
        SetShown(meteor, false);
    }
}

void BreakingTile::LevelEditorPreviewInit(engine::Color color, int levelRow) {
    // Init hides the object, so the preview has to show it afterwards. The result is the tile as
    // it looks once broken.
    Init(color, levelRow);
    track_visuals::ShowAnimation(tileAnimator.get(), "Invisible");
    if (meteor) {
        meteor->transform().localPosition = {};
        SetShown(meteor, true);
    }
}

void BreakingTile::OnMove(float playerDistance) {
    Tile::OnMove(playerDistance);
    // The comparison also holds for smaller distances, so a frame that jumps past startDistance
    // still breaks the tile.
    if (!hitTriggered && playerDistance <= startDistance) {
        track_visuals::ShowAnimation(tileAnimator.get(), "Invisible");
        track_visuals::PlayOneShot(tileAnimator.get(), "Break", nullptr);
        track_events::RaiseSfx("BossHit");
        SetShown(meteor, true);
        hitTriggered = true;
    }
    // Sits outside the trigger so the object moves from the very frame of the break and on each
    // later one. At a speed of 6, a frame of 0.02 s adds 0.12.
    if (Shown(meteor))
        meteor->transform().localPosition.y += meteorSpeed * engine::Time::deltaTime();
}

void BreakingTile::DescribeFields(engine::ComponentTypeBuilder<BreakingTile>& f) {
    f.Inherits<Tile>()
        .Field("startDistance", &BreakingTile::startDistance)
        .Field("meteor", &BreakingTile::meteor)
        .Field("meteorSpeed", &BreakingTile::meteorSpeed)
        .Field("tileAnimator", &BreakingTile::tileAnimator)
        .Field("hitTriggered", &BreakingTile::hitTriggered);
}

// The train's hand

void TrainHandTile::Init(engine::Color color, int levelRow) {
    Tile::Init(color, levelRow);
    // The base Init colours only the tile's main sprite, so the front and back pieces get the same
    // colour here.
    track_visuals::SetSpriteColor(tileAnimatorFront.get(), color);
    track_visuals::SetSpriteColor(tileAnimatorBack.get(), color);
    hurts = true;
    colliderSize = 0.5f;
    triggered = false;
    track_visuals::ShowAnimation(tileAnimator.get(), "Default");
    track_visuals::ShowAnimation(tileAnimatorFront.get(), "Off");
    track_visuals::ShowAnimation(tileAnimatorBack.get(), "Off");
    track_visuals::ShowAnimation(handAnimator.get(), "Off");
    flag = false;
    // Zero makes the first flicker due at once, provided the clock has already reached
    // flickerRate. With flag false, that first flicker lights the tile.
    timeOfLastFlicker = 0;
}

void TrainHandTile::LevelEditorPreviewInit(engine::Color color, int levelRow) {
    Init(color, levelRow);
    // Puts the hand at its local origin, the same height at which the punch tween ends, and
    // replaces the Off clips that Init has just set.
    if (handAnimator) handAnimator->transform().localPosition = {};
    for (auto* animator : {&tileAnimator, &tileAnimatorFront, &tileAnimatorBack, &handAnimator})
        track_visuals::ShowAnimation(animator->get(), "HandActive");
}

void TrainHandTile::OnMove(float playerDistance) {
    Tile::OnMove(playerDistance);
    if (triggered) return;
    const float now = engine::Time::time();
    // flickerRate is the time between toggles, so at 0.1 a full on and off cycle takes at least
    // 0.2 s.
    if (playerDistance < startDistance && now - timeOfLastFlicker >= flickerRate) {
        flag = !flag;
        SetHighlighted(flag);
        timeOfLastFlicker = now;
    }
    // Tested apart from the flicker, so the hand breaks out even if no flicker came first.
    if (playerDistance <= triggerDistance) {
        track_events::RaiseSfx("Crusher");
        for (auto* animator : {&tileAnimator, &tileAnimatorFront, &tileAnimatorBack})
            track_visuals::ShowAnimation(animator->get(), "HandActive");
        track_visuals::PlayOneShot(tileAnimatorFront.get(), "HandBreakOut", nullptr);
        track_visuals::PlayOneShot(tileAnimatorBack.get(), "HandBreakOut", nullptr);
        track_visuals::ShowAnimation(handAnimator.get(), "Punch");
        if (engine::GameObject* hand = handAnimator.get()) {
            // The tween can outlast the hand, so its callbacks hold a reference and test it on
            // each call instead of keeping the raw pointer.
            engine::Ref<engine::GameObject> handRef = hand;
            // Raises the hand from y -0.694 to 0 in a quarter of a second. OutBack carries it a
            // little above 0 before it settles, which gives the punch its snap.
            engine::TweenManager::Instance()
                .To(
                    hand,
                    [handRef] { return handRef ? handRef->transform().localPosition.y : 0.0f; },
                    [handRef](float y) {
                        if (handRef) handRef->transform().localPosition.y = y;
                    },
                    0.0f, 0.25f)
                .From(-0.694f)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([handRef] {
                    // Once the hand is up it leaves the punch clip for the one the other parts
                    // already show.
                    if (handRef) track_visuals::ShowAnimation(handRef.get(), "HandActive");
                });
        }
        // The last flicker may have left the tile lit, and no further flicker follows once
        // triggered is set, so the plain colour is restored here.
        SetHighlighted(false);
        triggered = true;
    }
}

void TrainHandTile::OnPlayerCollided(Player* player) {
    Player::StateData state = player->GetPlayerState();
    // A grounded runner is hit at any reported height; a jump must reach kClearHeight to pass.
    if (state.grounded || (state.verticalPos > 0 && state.verticalPos < kClearHeight))
        player->Hurt(5);
}

void TrainHandTile::DescribeFields(engine::ComponentTypeBuilder<TrainHandTile>& f) {
    f.Inherits<Tile>()
        .Field("startDistance", &TrainHandTile::startDistance)
        .Field("triggerDistance", &TrainHandTile::triggerDistance)
        .Field("tileAnimator", &TrainHandTile::tileAnimator)
        .Field("tileAnimatorFront", &TrainHandTile::tileAnimatorFront)
        .Field("tileAnimatorBack", &TrainHandTile::tileAnimatorBack)
        .Field("handAnimator", &TrainHandTile::handAnimator)
        .Field("flickerRate", &TrainHandTile::flickerRate)
        .Field("finalHoldDuration", &TrainHandTile::finalHoldDuration);
}

// Ring capsule

void ItemCapsuleTile::Init(engine::Color color, int levelRow) {
    // If the animator and shadow sit below this object, showing them would have no effect while it
    // is off, so it is switched on first.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Tile::Init(color, levelRow);
    hurts = false;
    colliderSize = 0.75f;
    consumed = false;
    // The pickup callback hides both parts, so they have to be shown again for the next use.
    SetShown(animator, true);
    SetShown(shadow, true);
    track_visuals::ShowAnimation(animator.get(), "Default");
}

void ItemCapsuleTile::OnPlayerCollided(Player* player) {
    if (consumed) return;
    // The pickup needs an airborne runner between 0 and kMaxPickupHeight, both ends included. A
    // failed test does not consume the capsule, so a jump later in the same contact can still take
    // it.
    Player::StateData state = player->GetPlayerState();
    // A grounded runner passes under the capsule.
    if (state.grounded || state.verticalPos < 0 || state.verticalPos > kMaxPickupHeight) return;
    track_events::RaiseSfx("Ring");
    track_events::RaiseSfx("Destroy");
    engine::Ref<engine::GameObject> animObject = animator;
    engine::Ref<engine::GameObject> shadowObject = shadow;
    // Capsule and shadow stay visible until the clip has ended. The captured references keep the
    // callback independent of the tile.
    track_visuals::PlayOneShot(animator.get(), "ItemGet", [animObject, shadowObject] {
        SetShown(animObject, false);
        SetShown(shadowObject, false);
    });
    // The runner is in the air at this point, so the grounded check is turned off; with it on, the
    // bounce would be refused.
    player->SetVerticalVelocity(kBounceVelocity, false);
    player->rings += ringValue;
    player->UpdateRingsUI();
    // Stops repeated contact from bouncing the runner again as well as from paying twice.
    consumed = true;
}

void ItemCapsuleTile::DescribeFields(engine::ComponentTypeBuilder<ItemCapsuleTile>& f) {
    f.Inherits<Tile>()
        .Field("ringValue", &ItemCapsuleTile::ringValue)
        .Field("animator", &ItemCapsuleTile::animator)
        .Field("shadow", &ItemCapsuleTile::shadow)
        .Field("consumed", &ItemCapsuleTile::consumed);
}

}  // namespace game
