/*
 * Gives launched projectiles their track position, motion and effect on the runner. Position and
 * movement go through an IsometricObject that is found or added on first use. The bouncing ball
 * runs a looping phase that sets its height, and contact compares that height with the runner's. A
 * warning projectile starts a sequence in Init that flickers its lane, and its moves are ignored
 * until that sequence sets readyToLaunch. Both kinds take a state snapshot from the Player before
 * they call Hurt.
 */
#include "game/track/projectile.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/audio_source.h"
#include "engine/services/log.h"
#include "game/track/math_utils.h"
#include "game/track/player.h"
#include "game/track/track_events.h"
#include "game/track/track_host.h"
#include "game/track/track_manager.h"
#include "game/track/track_visuals.h"

namespace game {

// Projectile

IsometricObject* Projectile::IsometricTransform() {
    // An existing component is reused before one is added, and the result is cached so later calls
    // skip the lookup. Without a game object the result is null, which is why the callers check
    // it.
    if (!_isometricObject && gameObject()) {
        IsometricObject* iso = gameObject()->GetComponent<IsometricObject>();
        if (!iso) iso = gameObject()->AddComponent<IsometricObject>();
        _isometricObject = iso;
    }
    return _isometricObject.get();
}

engine::Vector2 Projectile::CartesianPos() {
    IsometricObject* iso = IsometricTransform();
    return iso ? iso->IsoPosition() : engine::Vector2{};
}

void Projectile::SetCartesianPos(engine::Vector2 pos) {
    if (IsometricObject* iso = IsometricTransform()) iso->SetPos(pos);
}

void Projectile::Init() {
    ColliderSize = 0.5f;
}

void Projectile::OnMove(engine::Vector2 moveAmount) {
    if (IsometricObject* iso = IsometricTransform()) iso->Move(moveAmount);
}

void Projectile::OnPlayerCollided(Player*) {}

void Projectile::DescribeFields(engine::ComponentTypeBuilder<Projectile>& f) {
    engine::RegisterEnum<ProjectileType>({{"None", ProjectileType::None},
                                          {"BouncingBall", ProjectileType::BouncingBall},
                                          {"NinjaStar", ProjectileType::NinjaStar},
                                          {"ShootingStar", ProjectileType::ShootingStar}});
    f.Field("_isometricObject", &Projectile::_isometricObject)
        .Field("AdditionalSpeed", &Projectile::AdditionalSpeed)
        .Field("ProjectileType", &Projectile::projectileType)
        .Field("ProjectileLaunchDelay", &Projectile::ProjectileLaunchDelay)
        .Field("ColliderSize", &Projectile::ColliderSize);
}

// Bouncing ball

engine::GameObject* BouncingBallProjectile::ballSprite() {
    // The fallback is stored in the field, so a later change of ball is not followed once this has
    // run.
    if (!_ballSprite) _ballSprite = ball.get();
    return _ballSprite.get();
}

// Used as the contact height: a ball at local y 0.4 with a sprite 0.5 high has its top at 0.65.
float BouncingBallProjectile::BallTop() {
    if (!ball) return 0;
    return ball->transform().localPosition.y +
           track_visuals::SpriteWorldBounds(ballSprite()).height / 2;
}

void BouncingBallProjectile::Init() {
    ColliderSize = 0.6f;
}

void BouncingBallProjectile::Update() {
    // bouncespeed is in bounces per second. Subtracting 1 instead of zeroing keeps the overshoot,
    // so 1.02 becomes 0.02 and the rhythm does not drift.
    p += engine::Time::deltaTime() * bouncespeed;
    if (p > 1) {
        p -= 1;
        track_events::RaiseSfx("Crusher");
    }
    // The clamp keeps the ball between 0 and 0.4 and the shadow scale between 1 and 0.5, whatever
    // the curve returns.
    float c = MathUtils::Clamp01(MathUtils::EvaluateCurve(bounceCurve, p));
    if (ball) ball->transform().localPosition.y = 0.4f * c;
    if (shadow) shadow->transform().localScale = {1 - 0.5f * c, 1 - 0.5f * c, 1};
}

void BouncingBallProjectile::OnPlayerCollided(Player* player) {
    Player::StateData state = player->GetPlayerState();
    // A top at 0.65 hits a runner at 0.5 and misses one at 0.8; equal heights count as a hit.
    if (!state.isDead && BallTop() >= state.verticalPos) player->Hurt(5);
}

void BouncingBallProjectile::DescribeFields(
    engine::ComponentTypeBuilder<BouncingBallProjectile>& f) {
    f.Inherits<Projectile>()
        .Field("bounceCurve", &BouncingBallProjectile::bounceCurve)
        .Field("ball", &BouncingBallProjectile::ball)
        .Field("shadow", &BouncingBallProjectile::shadow)
        .Field("shadowRenderer", &BouncingBallProjectile::shadowRenderer)
        .Field("_ballSprite", &BouncingBallProjectile::_ballSprite)
        .Field("bouncespeed", &BouncingBallProjectile::bouncespeed);
}

// Warning projectile

void WarningProjectile::Init() {
    ColliderSize = 0.5f;
    // The sequence reads the parent chain, the lane position and the launch delay, so set these
    // before calling Init.
    StartSequence(LaunchSequence());
    if (audio) audio->SetVolume(TrackHost::SfxVolume());
}

engine::Sequence WarningProjectile::LaunchSequence() {
    engine::GameObject* parent = gameObject()->parent();
    TrackManager* track = parent ? parent->GetComponentInParent<TrackManager>() : nullptr;
    if (!track) {
        // Ending here leaves readyToLaunch untouched, so a projectile still waiting stays where it
        // is.
        engine::Log::Error("Tried to launch a projectile, but wasn't a child of track manager");
        co_return;
    }
    // Lanes run along negative x, so an x near -2 gives lane 2.
    int lane = -MathUtils::RoundHalfToEven(CartesianPos().x);
    // Awaited as a named local (see track_end_sequences.cpp).
    engine::Sequence flicker = track->LaneFlickerSequence(lane, ProjectileLaunchDelay);
    co_await std::move(flicker);
    // Set only after the flicker has finished, so the flight and its sound start together.
    readyToLaunch = true;
    if (audio) audio->Play();
}

void WarningProjectile::OnMove(engine::Vector2 moveAmount) {
    // Moves that arrive during the warning are dropped, not saved up, so the flight starts from
    // the placed position.
    if (readyToLaunch) Projectile::OnMove(moveAmount);
}

void WarningProjectile::OnPlayerCollided(Player* player) {
    Player::StateData state = player->GetPlayerState();
    // The limit itself is a hit, and so is a height below the floor.
    if (!state.isDead && state.verticalPos <= kHitHeight) player->Hurt(5);
}

void WarningProjectile::DescribeFields(engine::ComponentTypeBuilder<WarningProjectile>& f) {
    f.Inherits<Projectile>()
        .Field("readyToLaunch", &WarningProjectile::readyToLaunch)
        .Field("audio", &WarningProjectile::audio);
}

}  // namespace game
