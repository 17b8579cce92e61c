/*
 * Drives the runner's jump, fall, landing, ring count and death. Other code reports hits, rings
 * and floor changes through the public methods, which mostly set state, and Update then turns
 * velY, grounded and hasFloor into a new skin height each frame. That height is not kept in a
 * field of its own: it is read from the skin object and written back to it. Ring changes and death
 * go out as events.
 */
#include "game/track/player.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/player_prefs.h"
#include "game/core/events.h"
#include "game/input/mobile_input.h"
#include "game/track/math_utils.h"
#include "game/track/track_events.h"
#include "game/track/track_host.h"
#include "game/track/track_visuals.h"

namespace game {

namespace {
constexpr const char* kInvincibilityKey = "MinigameInvincibility";

float SkinHeightOf(engine::GameObject* skin) {
    if (!skin) return 0;
    // A UI skin keeps its height in the anchored position, so that is preferred. SetSkinHeight
    // writes both places, and the two agree after it.
    if (auto* rect = skin->rectTransform()) return rect->anchoredPosition.y;
    return skin->transform().localPosition.y;
}
}  // namespace

Player::StateData Player::GetPlayerState() const {
    return {grounded, hurting, verticalPos(), rings, dead};
}

float Player::verticalPos() const {
    return SkinHeightOf(playerSkin.get());
}

void Player::SetSkinHeight(float h) {
    engine::GameObject* skin = playerSkin.get();
    if (!skin) return;
    if (auto* rect = skin->rectTransform()) rect->anchoredPosition.y = h;
    skin->transform().localPosition.y = h;
}

void Player::ShowAnimation(const std::string& clip) {
    currentAnimation_ = clip;
    track_visuals::ShowAnimation(skinAnimator.get(), clip);
}

void Player::ShowRunAnimation() {
    ShowAnimation(TrackHost::IsFinalPushEnvironment() ? "RunOutfit" : "Run");
}

void Player::SetSkinAlpha(float alpha) {
    // Remembered because HurtSequence reads it back to decide the next blink step.
    skinAlpha_ = alpha;
    engine::GameObject* sprite = skinAnimator ? skinAnimator.get() : playerSkin.get();
    track_visuals::SetSpriteAlpha(sprite, alpha);
}

bool Player::shadowVisible() const {
    return playerShadow && playerShadow->activeSelf();
}

void Player::PressJump() {
    // Jumping needs ground contact, which rules out a second jump in the air.
    if (!grounded) return;
    velY = maxJump;
    ShowAnimation("Jump");
    grounded = false;
    track_events::RaiseSfx("Jump");
}

void Player::ReleaseJump() {
    // Letting go early cuts the rise down to minJump for a shorter hop. Speeds above maxJump,
    // which SetVerticalVelocity can give, are left alone, as is a jump already slower than
    // minJump.
    if (!grounded && velY > minJump && velY <= maxJump) velY = minJump;
}

void Player::SetVerticalVelocity(float newYVel, bool checkGrounded) {
    // With checkGrounded the launch is dropped in mid-air; without it the runner is launched from
    // any height.
    if (checkGrounded && !grounded) return;
    // The argument is doubled: 3 gives a velY of 6.
    velY = 2 * newYVel;
    ShowAnimation("Jump");
    grounded = false;
}

void Player::Hurt(int ringsLost) {
    if (hurting || isInvincible) return;
    if (rings != 0) {
        // The count stops at 0: with 3 rings, losing 10 leaves 0 and the runner lives. A later hit
        // at 0 rings kills.
        rings = int(MathUtils::Clamp(float(rings - ringsLost), 0, 9999));
        StartSequence(HurtSequence());
    } else {
        PlayerDied();
    }
    UpdateRingsUI();
}

engine::Sequence Player::HurtSequence() {
    // While this is set Hurt ignores further hits, so one collision cannot take rings repeatedly.
    hurting = true;
    track_events::RaiseSfx("LoseRings");
    track_visuals::PlayParticles(ringLossParticle.get());
    track_events::RaiseCameraShake(1.0f);
    const float start = engine::Time::time();
    while (engine::Time::time() - start <= kHurtDuration) {
        // Flips between 1 and 0.2; the comparison has a tolerance because alpha is a float.
        SetSkinAlpha(std::fabs(skinAlpha_ - 1) < 1e-5f ? 0.2f : 1.0f);
        co_await engine::WaitForSeconds(kHurtBlinkInterval);
    }
    // The blinking can stop on the faint step, so full alpha is restored here.
    SetSkinAlpha(1);
    hurting = false;
}

void Player::GainRings(int numRings) {
    rings += numRings;
    UpdateRingsUI();
}

void Player::SetRings(int numRings) {
    rings = numRings;
    UpdateRingsUI();
}

void Player::UpdateRingsUI() {
    EventManager::TriggerEvent(events::RunnerUpdateRings, EventMessage{{keys::rings, rings}});
}

// The refusal leaves hasFloor false: a runner at -0.05 is still caught, one at -0.2 keeps falling.
void Player::SetFloor(bool flag) {
    // A runner that has started to drop into a hole is not caught by the next floor.
    if (flag && !hasFloor && verticalPos() < -0.1f) return;
    hasFloor = flag;
}

void Player::SetRunSpeed(float fps) {
    runFps_ = fps;
    // Both run clips get the rate, so the speed holds whichever one ShowRunAnimation picks.
    track_visuals::SetClipFrameRate(skinAnimator.get(), "Run", fps);
    track_visuals::SetClipFrameRate(skinAnimator.get(), "RunOutfit", fps);
}

void Player::Reset() {
    rings = 0;
    UpdateRingsUI();
    dead = false;
    if (engine::GameObject* skin = playerSkin.get()) {
        if (auto* rect = skin->rectTransform()) rect->anchoredPosition = {0, 0};
        skin->transform().localPosition.x = 0;
        // With the height back at 0, a SetFloor(true) after this passes its drop check. Reset
        // itself does not touch hasFloor.
        skin->transform().localPosition.y = 0;
    }
    velY = 0;
    grounded = true;
    ShowRunAnimation();
}

void Player::PlayerDied() {
    dead = true;
    track_events::RaiseSfx("Hurt");
    ShowAnimation(TrackHost::IsFinalPushEnvironment() ? "DeathOutfit" : "Death");
    // Without ground or floor, Update throws the body up at maxJump and lets it fall through the
    // track; the dead flag prevents a landing or a second death there.
    grounded = false;
    hasFloor = false;
    velY = maxJump;
    // Raised last, so listeners that ask for the player state already see it dead.
    EventManager::TriggerEvent(events::RunnerPlayerDied);
}

void Player::Awake() {
    // The runner drops onto the track when it first appears.
    if (engine::GameObject* skin = playerSkin.get()) {
        if (auto* rect = skin->rectTransform()) rect->anchoredPosition = {0, 1};
        skin->transform().localPosition.x = 0;
        skin->transform().localPosition.y = 1;
    }
    grounded = false;
    UpdateRingsUI();
}

void Player::OnEnable() {
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&Player::OnPlayerPrefUpdated>(this));
    // Read on every enable, which picks up a change made while the component was not listening.
    ReadInvincibility();
}

void Player::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&Player::OnPlayerPrefUpdated>(this));
}

void Player::ReadInvincibility() {
    isInvincible = engine::PlayerPrefs::GetInt(kInvincibilityKey, 0) > 0;
}

void Player::OnPlayerPrefUpdated(EventMessage* message) {
    // The message only tells which key changed; the value comes from PlayerPrefs, so it has to be
    // stored before the event is raised.
    if (MessageGet<std::string>(message, keys::PlayerPrefKey) == kInvincibilityKey)
        ReadInvincibility();
}

void Player::Update() {
    if (!stepEnabled_) return;
    if (!playerSkin) return;
    const float dt = engine::Time::deltaTime();
    float h = verticalPos();

    // Input comes before the motion step, so a jump moves the runner in the same frame. A
    // conversation blocks the keys but not gravity.
    if (!dead && playerCanInput && !TrackHost::InConversation()) {
        if (MobileInput::GetKeyDown(KeyCode::Space)) PressJump();
        if (MobileInput::GetKeyUp(KeyCode::Space)) ReleaseJump();
    }

    if (!grounded) {
        // Height uses the speed from before this frame's gravity: with velY 6, gravity 20 and dt
        // 0.1 it rises 0.6, and velY becomes 4.
        h += velY * dt;
        velY -= gravity * dt;
        if (velY < -kMaxFallSpeed) velY = -kMaxFallSpeed;
    }

    if (!hasFloor) {
        // The motion step has already run, so a runner who was standing starts to fall in the next
        // frame and dies at -1.
        grounded = false;
        if (h <= -1 && !dead) PlayerDied();
    } else if (h <= 0 && !grounded && !dead) {
        velY = 0;
        ShowRunAnimation();
        grounded = true;
        // Snaps to the track, since a falling step usually ends slightly below 0.
        h = 0;
    }

    // Must come before the shadow code, which reads the new height from the skin.
    SetSkinHeight(h);

    if (engine::GameObject* shadow = playerShadow.get()) {
        // The shadow shrinks with height: full size at 0, half at 1.5 and gone from 3 upwards.
        float s = MathUtils::Clamp01(1 - playerSkin->transform().localPosition.y / 3);
        shadow->transform().localScale = {s, s, 1};
        bool show = !dead && verticalPos() >= 0;
        if (shadow->activeSelf() != show) shadow->SetActive(show);
    }
}

void Player::DescribeFields(engine::ComponentTypeBuilder<Player>& f) {
    f.Field("playerSkin", &Player::playerSkin)
        .Field("playerShadow", &Player::playerShadow)
        .Field("skinAnimator", &Player::skinAnimator)
        .Field("ringLossParticle", &Player::ringLossParticle)
        .Field("maxJump", &Player::maxJump)
        .Field("minJump", &Player::minJump)
        .Field("gravity", &Player::gravity)
        .Field("velY", &Player::velY)
        .Field("grounded", &Player::grounded)
        .Field("hasFloor", &Player::hasFloor)
        .Field("rings", &Player::rings)
        .Field("hurting", &Player::hurting)
        .Field("dead", &Player::dead)
        .Field("isInvincible", &Player::isInvincible)
        .Field("playerCanInput", &Player::playerCanInput);
}

}  // namespace game
