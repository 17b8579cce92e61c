/*
 * Steps through the sprites of the current animation on a timer and shows each through
 * effect_display. The animation index and frame index select the sprite, and ShowFrame publishes
 * it. A one-shot records the index to return to in nextAnimation, and Update makes that switch
 * when the frames wrap.
 */
#include "game/effects/simple_sprite_animator.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/effects/effect_display.h"

namespace game {

void SimpleSpriteAnimator::StartAnimation(int index) {
    if (index < 0 || size_t(index) >= animations.size()) return;
    AnimationsIndex = index;
    currentFrameIndex = 0;
    ShowFrame();
    // Restarts the timer so that frame 0 gets its full time.
    lastUpdate = engine::Time::time();
}

void SimpleSpriteAnimator::StartAnimation(const std::string& name) {
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i].Name == name) StartAnimation(int(i));
}

void SimpleSpriteAnimator::StartOneShotAnimation(const std::string& name,
                                                 std::function<void()> OnComplete) {
    onAnimationComplete = std::move(OnComplete);
    // Must be read before StartAnimation overwrites the index. If the name is not found, the
    // current animation plays on to its wrap, then restarts and the callback runs.
    nextAnimation = AnimationsIndex;
    StartAnimation(name);
}

void SimpleSpriteAnimator::SetFPS(const std::string& name, int fps) {
    for (SpriteAnimation& a : animations)
        if (a.Name == name) a.FPS = fps;
}

void SimpleSpriteAnimator::Start() {
    ShowFrame();
}

void SimpleSpriteAnimator::Update() {
    if (AnimationsIndex < 0 || size_t(AnimationsIndex) >= animations.size()) return;
    const SpriteAnimation& a = animations[size_t(AnimationsIndex)];
    // A rate of 0 (or less) holds the frame.
    if (a.FPS <= 0 || a.Sprites.empty()) return;
    float now = engine::Time::time();
    // The slack absorbs float rounding of the clock, so that a frame due after exactly 1 / FPS
    // of fixed steps is not pushed to the step after.
    if (std::fabs(now - lastUpdate) < 1.0f / float(a.FPS) - kClockSlack) return;
    // At most one frame advances per Update, so after a long pause the animation continues from
    // where it was and skips nothing.
    currentFrameIndex += 1;
    if (currentFrameIndex >= int(a.Sprites.size())) currentFrameIndex = 0;
    ShowFrame();
    lastUpdate = now;
    // Frame 0 here means the list has wrapped, so the last frame has had its full time.
    // StartAnimation then replaces the frame just shown within the same update.
    if (currentFrameIndex == 0 && nextAnimation >= 0) {
        StartAnimation(nextAnimation);
        nextAnimation = -1;
        // Cleared before the call, so a callback may start another one-shot.
        std::function<void()> done = std::move(onAnimationComplete);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly.
        onAnimationComplete = nullptr;
        if (done) done();
    }
}

void SimpleSpriteAnimator::ShowFrame() {
    if (AnimationsIndex < 0 || size_t(AnimationsIndex) >= animations.size()) return;
    const SpriteAnimation& a = animations[size_t(AnimationsIndex)];
    // An empty animation or a frame past its end clears only currentSprite_; the image keeps what
    // it last showed.
    if (currentFrameIndex < 0 || size_t(currentFrameIndex) >= a.Sprites.size()) {
        currentSprite_ = nullptr;
        return;
    }
    currentSprite_ = a.Sprites[size_t(currentFrameIndex)];
    effect_display::ShowSprite(image ? image.get() : gameObject(), currentSprite_);
}

void SimpleSpriteAnimator::DescribeFields(engine::ComponentTypeBuilder<SimpleSpriteAnimator>& f) {
    f.Field("image", &SimpleSpriteAnimator::image)
        .Field("animations", &SimpleSpriteAnimator::animations)
        .Field("AnimationsIndex", &SimpleSpriteAnimator::AnimationsIndex)
        .Field("currentFrameIndex", &SimpleSpriteAnimator::currentFrameIndex)
        .Field("lastUpdate", &SimpleSpriteAnimator::lastUpdate)
        .Field("nextAnimation", &SimpleSpriteAnimator::nextAnimation);
}

}  // namespace game
