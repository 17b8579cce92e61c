/*
 * Blinks a graphic by alternating opacity_ between 1 and 0 and pushing it out through
 * effect_display. Enabling and the timer in Update both go through SwitchColor, which also
 * restarts the interval.
 */
#include "game/effects/constant_flicker_sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "game/effects/effect_display.h"

namespace game {

namespace {

// The tolerance is far below any visible alpha, so in practice only an opacity of 0 counts as
// zero.
bool ApproximatelyZero(float a) {
    float tolerance = std::max(1e-6f * std::fabs(a), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a) < tolerance;
}

}  // namespace

void ConstantFlickerSprite::OnEnable() {
    _renderer = engine::Ref<engine::GameObject>(gameObject());
    SwitchColor(1);
}

void ConstantFlickerSprite::Update() {
    if (engine::Time::time() - lastSwitchTime >= switchRate) SwitchColor(-1);
}

void ConstantFlickerSprite::SwitchColor(float forceAlpha) {
    if (forceAlpha >= 0) {
        opacity_ = forceAlpha;
    } else {
        // Any opacity other than zero switches to 0, so a partly transparent state goes dark
        // first.
        opacity_ = ApproximatelyZero(opacity_) ? 1.0f : 0.0f;
    }
    effect_display::SetOpacity(_renderer.get(), opacity_);
    lastSwitchTime = engine::Time::time();
}

void ConstantFlickerSprite::DescribeFields(engine::ComponentTypeBuilder<ConstantFlickerSprite>& f) {
    f.Field("switchRate", &ConstantFlickerSprite::switchRate)
        .Field("lastSwitchTime", &ConstantFlickerSprite::lastSwitchTime);
}

}  // namespace game
