// Player: the runner on the track. Owns its height above the floor (jump, gravity, landing,
// dropping through holes), its rings, the hurt and death states and the clip it shows. Its
// place across the lanes belongs to TrackManager, which also steers it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "game/core/event_manager.h"

namespace game {

class Player : public engine::Component {
  public:
    // What tiles and projectiles decide by.
    struct StateData {
        bool grounded = false;
        bool hurting = false;
        float verticalPos = 0;  // the skin's height above the floor
        int rings = 0;
        bool isDead = false;
    };

    // Scene-set parts. The skin's anchored y is the height above the floor (its local y when
    // it has no UI placement).
    engine::Ref<engine::GameObject> playerSkin;
    engine::Ref<engine::GameObject> playerShadow;
    engine::Ref<engine::GameObject> skinAnimator;
    engine::Ref<engine::GameObject> ringLossParticle;
    float maxJump = 9.75f;
    float minJump = 6;
    float gravity = 26.25f;
    float velY = 0;
    bool grounded = true;
    bool hasFloor = true;
    int rings = 0;
    bool hurting = false;
    bool dead = false;
    bool isInvincible = false;
    bool playerCanInput = true;

    // Fastest fall, height units per second.
    static constexpr float kMaxFallSpeed = 10;
    // Length of the hurt sequence and its blink interval.
    static constexpr float kHurtDuration = 1;
    static constexpr float kHurtBlinkInterval = 0.1f;

    StateData GetPlayerState() const;
    // The skin's height above the floor (0 without a skin).
    float verticalPos() const;
    engine::GameObject* PlayerSkin() const { return playerSkin.get(); }

    void PressJump();
    void ReleaseJump();
    // velY = 2 * newYVel unless checkGrounded and airborne.
    void SetVerticalVelocity(float newYVel, bool checkGrounded);
    void Hurt(int ringsLost);
    void GainRings(int numRings);
    void SetRings(int numRings);
    void UpdateRingsUI();
    void SetFloor(bool flag);
    void SetRunSpeed(float fps);
    void Reset();
    void PlayerDied();

    // The per-frame step can be switched off (end sequences move the skin themselves).
    void SetStepEnabled(bool on) { stepEnabled_ = on; }
    bool stepEnabled() const { return stepEnabled_; }

    // Presentation state, for checks and for the renderer hookup.
    const std::string& currentAnimation() const { return currentAnimation_; }
    float skinAlpha() const { return skinAlpha_; }
    float runFrameRate() const { return runFps_; }
    bool shadowVisible() const;

    static void DescribeFields(engine::ComponentTypeBuilder<Player>& f);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnPlayerPrefUpdated(EventMessage* message);
    void ReadInvincibility();
    void SetSkinHeight(float h);
    void ShowAnimation(const std::string& clip);
    void ShowRunAnimation();
    void SetSkinAlpha(float alpha);
    engine::Sequence HurtSequence();

    bool stepEnabled_ = true;
    std::string currentAnimation_;
    float skinAlpha_ = 1;
    float runFps_ = 0;
};

}  // namespace game
