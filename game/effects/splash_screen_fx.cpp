/*
 * Runs the splash as one coroutine started in Start, from the first wait to the scene change.
 * Logo, audio source and sound may each be unset without changing the timing, because the fade
 * runs on logoOpacity_ and not on the logo itself.
 */
#include "game/effects/splash_screen_fx.h"

#include "engine/core/scene.h"
#include "engine/platform/audio.h"
#include "engine/platform/audio_source.h"
#include "engine/tween/tween.h"
#include "game/effects/effect_display.h"

namespace game {

void SplashScreenFX::Start() {
    StartSequence(Run());
}

// The fade's getter and setter point at this component.
void SplashScreenFX::OnDestroy() {
    engine::TweenManager::Instance().KillTarget(this, false);
}

engine::Sequence SplashScreenFX::Run() {
    co_await engine::WaitForSeconds(kStartDelay);
    if (logo) logo->SetActive(true);
    if (splashAudioSrc && splashSound) splashAudioSrc->PlayOneShot(splashSound);
    co_await engine::WaitForSeconds(kHold);
    // Passing this as the target is what lets OnDestroy find and stop the fade.
    engine::Tween fade = engine::TweenManager::Instance().To(
        this, [this] { return logoOpacity_; }, [this](float a) { SetLogoOpacity(a); }, 0, kFadeOut);
    // The scene loads only after the fade ends, 0.25 + 2.5 + 1 = 3.75 seconds of waits in all.
    co_await fade;
    engine::SceneManager::LoadScene(kNextScene);
}

void SplashScreenFX::SetLogoOpacity(float alpha) {
    logoOpacity_ = alpha;
    effect_display::SetOpacity(logo.get(), alpha);
}

void SplashScreenFX::DescribeFields(engine::ComponentTypeBuilder<SplashScreenFX>& f) {
    f.Field("splashAudioSrc", &SplashScreenFX::splashAudioSrc)
        .Field("splashSound", &SplashScreenFX::splashSound)
        .Field("logo", &SplashScreenFX::logo);
}

}  // namespace game
