/*
 * Runs one portrait on the stage: its sprite, tint, facing, opacity and slide. Calls that move or
 * dismiss the character mostly just set a target and some flags, and the per-frame update then
 * brings position and opacity towards them. Portraits load asynchronously; until they arrive an
 * expression is merely remembered, and the fade-in waits for the load to succeed. A character's
 * state can be read out and applied again, with the target standing for its position so that a
 * slide in progress does not matter.
 */
#include "game/stage/stage_character.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/log.h"
#include "game/assets/portable_assets.h"
#include "game/core/events.h"
#include "game/core/settings_keys.h"
#include "game/story/story_text.h"

namespace game {

namespace {

// The clamp keeps a long frame from overshooting: a speed of 5 and a frame of 0.3 s give 1.5,
// which counts as 1 and lands exactly on b.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Whether a is 0 up to float rounding.
bool ApproximatelyZero(float a) {
    return std::abs(a) < std::max(1e-6f * std::abs(a), FLT_MIN * 8);
}

// Speakers who never stand on the stage with a face: no portrait request is made for them.
bool HasNoPortraits(const std::string& name) {
    return name == "wisket" || name == "conductor's wife" || name == "everyone" ||
           name == "train";
}

}  // namespace

void StageCharacter::DescribeFields(engine::ComponentTypeBuilder<StageCharacter>& f) {
    f.Field("isActiveOnStage", &StageCharacter::isActiveOnStage)
        .Field("characterImage", &StageCharacter::characterImage)
        .Field("speedX", &StageCharacter::speedX)
        .Field("speedY", &StageCharacter::speedY)
        .Field("fadeSpeed", &StageCharacter::fadeSpeed);
}

void StageCharacter::Awake() {
    // The position methods use the rect without a check, so it has to exist from here on.
    if (!gameObject()->rectTransform()) gameObject()->AddRectTransform();
    // Kept so that OnDisable can put the image back as it was before any portrait.
    if (engine::Image* image = characterImage.get()) emptySprite_ = image->sprite;
}

engine::Vector2 StageCharacter::anchoredPosition() const {
    return gameObject()->rectTransform()->anchoredPosition;
}

void StageCharacter::SetAnchoredPosition(engine::Vector2 p) {
    gameObject()->rectTransform()->anchoredPosition = p;
}

float StageCharacter::opacity() const {
    engine::Image* image = characterImage.get();
    return image ? image->color.a : 0;
}

void StageCharacter::SetOpacity(float alpha) {
    if (engine::Image* image = characterImage.get()) image->color.a = alpha;
}

// The facing is the image's x scale: 1 is left and -1 is right, as FaceDirection sets it. Without
// an image it reads as 1.
float StageCharacter::facing() const {
    engine::Image* image = characterImage.get();
    return image ? image->gameObject()->transform().localScale.x : 1;
}

void StageCharacter::SetFacing(float scale) {
    if (engine::Image* image = characterImage.get())
        image->gameObject()->transform().localScale.x = scale;
}

std::shared_ptr<engine::Sprite> StageCharacter::shownSprite() const {
    engine::Image* image = characterImage.get();
    return image ? image->sprite : nullptr;
}

// The name and expression are stored before the request because its callback uses both. The target
// starts at the present position, so the first update has nowhere to slide.
void StageCharacter::Initialize(const std::string& characterName,
                                const std::string& initialExpression) {
    characterName_ = characterName;
    currentExpression_ = initialExpression;
    assetKey_ = "portraits/" + characterName;
    target_ = anchoredPosition();
    // No request means no handle, and the fade-in in Update needs one, so it leaves these
    // speakers' opacity alone.
    if (HasNoPortraits(characterName)) return;
    asynchOperationHandle_ = AssetCatalog::LoadAssetsAsync<engine::Sprite>(assetKey_);
    engine::Ref<StageCharacter> self(this);
    asynchOperationHandle_->Completed([self](AssetCatalog::ListHandle<engine::Sprite>& done) {
        if (StageCharacter* character = self.get()) character->OnPortraitsLoaded(done);
    });
}

void StageCharacter::Initialize(const State& state) {
    Initialize(state.Name.value_or(""), state.Expression.value_or(""));
    SetFacing(state.FaceDirection);
    SetPosition(state.xPosition);
    // Comes after SetPosition, which marks the character as still; this starts the animation again
    // for the rise or fall.
    SetSpeaking(state.IsTalking);
}

void StageCharacter::OnPortraitsLoaded(AssetCatalog::ListHandle<engine::Sprite>& handle) {
    if (handle.Status() == AssetLoadStatus::Failed) {
        engine::Log::Error("Failed to load addressable sprite atlas: " + assetKey_);
        return;
    }
    if (handle.Status() != AssetLoadStatus::Succeeded || !handle.Result()) {
        engine::Log::Warning("Tried to load addressable sprite atlas, but nothing happened?");
        return;
    }
    // Made just when a load succeeds, so a non-null map tells SetExpression that portraits can be
    // checked.
    characterExpressions_ = std::make_unique<ExpressionMap>();
    for (const auto& sprite : *handle.Result())
        if (sprite) (*characterExpressions_)[story_text::ToLower(sprite->name())] = sprite;
    // Shows the expression that was asked for while the portraits were still loading.
    if (auto sprite = GetExpressionSprite(currentExpression_))
        if (engine::Image* image = characterImage.get()) image->sprite = sprite;
}

// Looks in the loaded set first: stem "guard" and expression "Happy" give the key
// "portrait_guard_happy", in lower case like the map's keys. An empty stem, an unloaded set or a
// missing key falls through to PortableAssets.
std::shared_ptr<engine::Sprite> StageCharacter::GetExpressionSprite(
    const std::string& expression) const {
    const std::string stem = PortableAssets::ResolvePortraitKey(characterName_);
    if (characterExpressions_ && !stem.empty()) {
        auto found =
            characterExpressions_->find(story_text::ToLower("portrait_" + stem + "_" + expression));
        if (found != characterExpressions_->end()) return found->second;
    }
    return PortableAssets::GetPortrait(characterName_, expression);
}

// Before the portraits arrive, any name is accepted and stored. Afterwards an unknown one is
// logged, and both the picture and the stored name stay as they were.
void StageCharacter::SetExpression(const std::string& expressionIn) {
    if (characterExpressions_) {
        auto sprite = GetExpressionSprite(expressionIn);
        if (!sprite) {
            engine::Log::Warning("Could not find portrait for " + characterName_ + " / " +
                                 expressionIn);
            return;
        }
        if (engine::Image* image = characterImage.get()) image->sprite = sprite;
    }
    currentExpression_ = expressionIn;
}

// The tint changes at once, while the rise is just a new target that Update glides to. Alpha is
// left out because the fades own it.
void StageCharacter::SetSpeaking(bool flag) {
    if (engine::Image* image = characterImage.get()) {
        const float brightness = flag ? 1.0f : kListeningBrightness;
        image->color.r = image->color.g = image->color.b = brightness;
    }
    target_.y = flag ? kSpeakingRise : 0;
    isAnimating_ = true;
}

// Moves position and target together, so there is no slide; SetTargetPosition changes the target
// alone and does slide.
void StageCharacter::SetPosition(float x) {
    engine::Vector2 p = anchoredPosition();
    p.x = x;
    SetAnchoredPosition(p);
    target_.x = x;
    isAnimating_ = false;
}

void StageCharacter::SetTargetPosition(float x) {
    target_.x = x;
    isAnimating_ = true;
}

void StageCharacter::BringToFront() {
    gameObject()->SetAsLastSibling();
}

void StageCharacter::FaceDirection(const std::string& direction) {
    const std::string d = story_text::ToLower(direction);
    if (d == "right")
        SetFacing(-1);
    else if (d == "left")
        SetFacing(1);
}

// Shifts the character away from its target and lets Update bring it back. With no side given it
// comes in face first: facing left (1) it starts to the right, facing right (-1) to the left.
void StageCharacter::AnimateIn(const std::string& startFrom) {
    SetOpacity(0);
    float offset;
    if (startFrom.empty())
        offset = facing() * kSlideOffset;
    else if (startFrom == "left")
        offset = -kSlideOffset;
    else if (startFrom == "inplace") {
        StartSequence(FadeInPlace(false));
        return;
    } else
        offset = kSlideOffset;
    engine::Vector2 p = anchoredPosition();
    p.x += offset;
    SetAnchoredPosition(p);
    isAnimating_ = true;
}

void StageCharacter::Exit(const std::string& direction) {
    float offset;
    if (direction.empty()) {
        // With no direction given, a character leaves by the side it stands on: a target of -200
        // exits left. In the centre there is no side, so the facing decides.
        if (ApproximatelyZero(target_.x))
            offset = facing() * kSlideOffset;
        else
            offset = target_.x < 0 ? -kSlideOffset : kSlideOffset;
    } else if (direction == "left") {
        offset = -kSlideOffset;
    } else if (direction == "inplace") {
        StartSequence(FadeInPlace(true));
        return;
    } else {
        offset = kSlideOffset;
    }
    isAnimating_ = true;
    isExiting_ = true;
    target_.x += offset;
}

void StageCharacter::ReEnter() {
    SetOpacity(1);
    isExiting_ = false;
}

// Keeps isWaiting_ set for fadeSpeed seconds. The character is already at its target, so without
// this flag Update would settle it on the next frame and cut an exit straight to invisible.
engine::Sequence StageCharacter::FadeInPlace(bool isExit) {
    isWaiting_ = true;
    isAnimating_ = true;
    if (isExit) isExiting_ = true;
    co_await engine::WaitForSeconds(fadeSpeed);
    isWaiting_ = false;
}

void StageCharacter::Deactivate() {
    SetOpacity(0);
}

// Works before the portraits have loaded too, since SetExpression then stores the name for later.
// A character that had left is hidden at once, without replaying its exit.
void StageCharacter::LoadState(const State& state) {
    SetFacing(state.FaceDirection);
    SetPosition(state.xPosition);
    SetSpeaking(state.IsTalking);
    SetExpression(state.Expression.value_or(""));
    if (state.Exited) {
        isExiting_ = true;
        Deactivate();
    }
}

StageCharacter::State StageCharacter::GetState() const {
    State state;
    state.Name = characterName_;
    state.Expression = currentExpression_;
    state.FaceDirection = facing();
    // The target, not the present x, so a state taken in the middle of a slide records where the
    // character is heading.
    state.xPosition = target_.x;
    state.Exited = isExiting_;
    if (engine::Image* image = characterImage.get()) {
        const engine::Color& c = image->color;
        const float d = (c.r - 1) * (c.r - 1) + (c.g - 1) * (c.g - 1) + (c.b - 1) * (c.b - 1) +
                        (c.a - 1) * (c.a - 1);
        // Talking is read back from the image: all four channels must be 1 to within about
        // 0.00001. A tint of 0.5, for instance, gives 0.75 and counts as listening.
        state.IsTalking = d < 1e-10f;
    }
    return state;
}

void StageCharacter::OnEnable() {
    reducedMotion_ = settings::ReducedMotionOn();
    EventManager::StartListening(events::PlayerPrefUpdated,
                                 EventListener::Of<&StageCharacter::OnPlayerPrefUpdated>(this));
}

void StageCharacter::OnPlayerPrefUpdated(EventMessage* message) {
    // Re-reads the setting when that one preference changes, so Update can use the cached flag
    // each frame.
    if (MessageGet<std::string>(message, keys::PlayerPrefKey) == settings::ReducedMotion)
        reducedMotion_ = settings::ReducedMotionOn();
}

void StageCharacter::Update() {
    if (!isActiveOnStage) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector2 p = anchoredPosition();
    const float dx = target_.x - p.x, dy = target_.y - p.y;
    if (reducedMotion_ && !isWaiting_ && std::sqrt(dx * dx + dy * dy) > 0.1f) {
        // No glide: the character is at its place this frame; an exit fades out quickly.
        SetAnchoredPosition(target_);
        isAnimating_ = false;
        if (isExiting_ && opacity() > 0) Deactivate();
    } else if (std::sqrt(dx * dx + dy * dy) > 0.1f) {
        isAnimating_ = true;
        // Each frame covers a share of the gap that is left: a speed of 5 at 0.02 s closes a tenth
        // of it. That alone would creep up without arriving, so within 0.1 the branch below snaps
        // to the target.
        p.x = Lerp(p.x, target_.x, speedX * dt);
        p.y = Lerp(p.y, target_.y, speedY * dt);
        SetAnchoredPosition(p);
    } else if (!isWaiting_) {
        SetAnchoredPosition(target_);
        isAnimating_ = false;
        if (isExiting_ && opacity() > 0) Deactivate();
    }
    // Returning here keeps a leaving character from being faded back in below.
    if (isExiting_) {
        if (isAnimating_ && opacity() > 0) SetOpacity(Lerp(opacity(), 0, fadeSpeed * dt));
        return;
    }
    // Waits for the portraits, so the character does not appear without its face. Reduced motion
    // fades in four times as fast, capped at a full step.
    if (opacity() < 1 && asynchOperationHandle_ &&
        asynchOperationHandle_->Status() == AssetLoadStatus::Succeeded)
        SetOpacity(Lerp(opacity(), 1,
                        reducedMotion_ ? std::min(1.0f, 4 * kFadeInRate * dt) : kFadeInRate * dt));
}

void StageCharacter::OnDestroy() {
    // The request's subscriber refers back to this character: let it go while it still lives.
    asynchOperationHandle_.reset();
}

void StageCharacter::OnDisable() {
    EventManager::StopListening(events::PlayerPrefUpdated,
                                EventListener::Of<&StageCharacter::OnPlayerPrefUpdated>(this));
    // The original sprite goes back before the request is released, so the image no longer shows a
    // portrait from it.
    if (engine::Image* image = characterImage.get()) image->sprite = emptySprite_;
    if (asynchOperationHandle_) AssetCatalog::Release(asynchOperationHandle_);
}

}  // namespace game
