// SplashScreenFX: the boot splash. Once first active it waits a moment, shows the logo with
// its sound, holds it, fades it out and opens the game's main scene in place of the splash.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SplashScreenFX : public engine::Component {
  public:
    static constexpr float kStartDelay = 0.25f;
    static constexpr float kHold = 2.5f;
    static constexpr float kFadeOut = 1;
    static constexpr const char* kNextScene = "Main";

    engine::Ref<engine::AudioSource> splashAudioSrc;
    std::shared_ptr<engine::AudioClip> splashSound;
    // Inactive at first; its graphic's opacity is faded out at the end.
    engine::Ref<engine::GameObject> logo;

    float logoOpacity() const { return logoOpacity_; }

    static void DescribeFields(engine::ComponentTypeBuilder<SplashScreenFX>& f);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Sequence Run();
    void SetLogoOpacity(float alpha);

    float logoOpacity_ = 1;
};

}  // namespace game
