// Projectiles launched down a lane by a level's projectile grid: the base (track position,
// own speed, launch delay, contact window), the bouncing ball, and the warning projectiles that
// flicker their lane for their launch delay before they fly.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "game/track/isometric_object.h"

namespace engine {
class AudioSource;
}

namespace game {

class Player;

// The values stored in a level's projectile grid.
enum class ProjectileType : int {
    None = 0,
    BouncingBall = 1,
    NinjaStar = 2,
    ShootingStar = 3,
};

class Projectile : public engine::Component {
  public:
    engine::Ref<IsometricObject> _isometricObject;
    float AdditionalSpeed = 5;
    ProjectileType projectileType = ProjectileType::None;
    float ProjectileLaunchDelay = 0;
    float ColliderSize = 0.5f;

    IsometricObject* IsometricTransform();
    engine::Vector2 CartesianPos();
    void SetCartesianPos(engine::Vector2 pos);

    virtual void Init();
    virtual void OnMove(engine::Vector2 moveAmount);
    virtual void OnPlayerCollided(Player* player);

    static void DescribeFields(engine::ComponentTypeBuilder<Projectile>& f);
};

class BouncingBallProjectile : public Projectile {
  public:
    // One bounce: keys (phase 0..1, height 0..1).
    std::vector<engine::Vector2> bounceCurve;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> shadowRenderer;
    engine::Ref<engine::GameObject> _ballSprite;
    float p = 0;
    float bouncespeed = 1;

    // The ball's sprite object (the ball itself when not set).
    engine::GameObject* ballSprite();
    // The ball's local y plus its sprite's vertical half-extent.
    float BallTop();

    void Init() override;
    void OnPlayerCollided(Player* player) override;

    static void DescribeFields(engine::ComponentTypeBuilder<BouncingBallProjectile>& f);

  protected:
    void Update() override;
};

class WarningProjectile : public Projectile {
  public:
    bool readyToLaunch = false;
    engine::Ref<engine::AudioSource> audio;

    // Heights up to this are hit.
    static constexpr float kHitHeight = 0.7f;

    void Init() override;
    void OnMove(engine::Vector2 moveAmount) override;
    void OnPlayerCollided(Player* player) override;

    static void DescribeFields(engine::ComponentTypeBuilder<WarningProjectile>& f);

  private:
    engine::Sequence LaunchSequence();
};

}  // namespace game
