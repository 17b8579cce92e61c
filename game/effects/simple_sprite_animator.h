// SimpleSpriteAnimator: plays named frame-by-frame animations, each at its own frame rate, on
// one image; one animation can be played once before returning to the one that was playing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/sprite.h"

namespace game {

class SimpleSpriteAnimator : public engine::Component {
  public:
    struct SpriteAnimation {
        std::string Name;
        std::vector<std::shared_ptr<engine::Sprite>> Sprites;
        int FPS = 12;

        static void DescribeFields(engine::StructBuilder<SpriteAnimation>& f) {
            f.Field("Name", &SpriteAnimation::Name)
                .Field("Sprites", &SpriteAnimation::Sprites)
                .Field("FPS", &SpriteAnimation::FPS);
        }
    };

    static constexpr float kClockSlack = 1e-5f;

    // The object whose image shows the frames (this object when not set).
    engine::Ref<engine::GameObject> image;
    std::vector<SpriteAnimation> animations;
    int AnimationsIndex = 0;
    int currentFrameIndex = 0;
    float lastUpdate = 0;
    std::function<void()> onAnimationComplete;
    int nextAnimation = -1;

    // Ignored for an index past the list; otherwise restarts that animation at frame 0.
    void StartAnimation(int index);
    // StartAnimation for every animation with that name, in list order (the last one wins).
    void StartAnimation(const std::string& name);
    // Plays the named animation once, then returns to the current one and runs OnComplete.
    void StartOneShotAnimation(const std::string& name, std::function<void()> OnComplete);
    // Frame rate of every animation with that name, in place.
    void SetFPS(const std::string& name, int fps);

    // The frame shown now (null before any frame was shown or for an empty animation).
    const std::shared_ptr<engine::Sprite>& currentSprite() const { return currentSprite_; }

    static void DescribeFields(engine::ComponentTypeBuilder<SimpleSpriteAnimator>& f);

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowFrame();

    std::shared_ptr<engine::Sprite> currentSprite_;
};

}  // namespace game
