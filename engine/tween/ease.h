// Easing curves: the standard families (quad, cubic, quart, quint, sine, expo, circ, back,
// elastic, bounce) in their in, out and in-out forms, plus linear. Each maps progress
// t in [0, 1] to an eased progress with f(0) = 0 and f(1) = 1 (back and elastic overshoot
// in between). Content names curves as "linear", "in-quad", "out-quad", "in-out-quad", ...
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The curve a tween uses when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// "in-out-quad" for Ease::InOutQuad, "linear" for Ease::Linear.
std::string_view EaseName(Ease ease);

// Parses a curve name. Case, '-', '_' and spaces are ignored, so "in-out-quad", "InOutQuad"
// and "in_out_quad" all name Ease::InOutQuad. Empty when the name is unknown.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
