/*
 * Enters eight effect component types in the engine's type registry, each under a text name.
 */
#include "game/effects/effects_module.h"

#include "engine/core/type_registry.h"
#include "game/effects/constant_flicker_sprite.h"
#include "game/effects/oscillate.h"
#include "game/effects/simple_sprite_animator.h"
#include "game/effects/splash_screen_fx.h"
#include "game/effects/stage_frame_effects.h"

namespace game {

// The name is a string separate from the C++ type, so renaming a class does not change it, while
// editing the string breaks lookups that use the old one.
void RegisterEffectsModule() {
    engine::RegisterComponent<SimpleSpriteAnimator>("SimpleSpriteAnimator");
    engine::RegisterComponent<ConstantFlickerSprite>("ConstantFlickerSprite");
    engine::RegisterComponent<OscillateLocalPosition>("OscillateLocalPosition");
    engine::RegisterComponent<OscillateScale>("OscillateScale");
    engine::RegisterComponent<SplashScreenFX>("SplashScreenFX");
    engine::RegisterComponent<CurtainAnimator>("CurtainAnimator");
    engine::RegisterComponent<LetterboxAnimator>("LetterboxAnimator");
    engine::RegisterComponent<ScreenShake>("ScreenShake");
}

}  // namespace game
