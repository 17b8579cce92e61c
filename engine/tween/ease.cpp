/*
 * Computes eased progress and converts between curves and their names. EaseValue settles the ends
 * and the linear curve, then splits the enum value into a family and a form; the out and mostly
 * the in-out forms are mirrored from the in formula. The order of Ease, Family and kNames must
 * agree, since values are turned into indexes and back without a lookup.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves (about 10 %), and the larger one of in-out-back.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

// Four parabolas with floors at 0, 0.75, 0.9375 and 0.984375. Each reaches 1 where the next
// begins: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" form of a family; out and in-out follow from it by symmetry.
float In(Family family, float t) {
    switch (family) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Family::Expo:
            // The power alone gives 2^-10, not 0, at the start.
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Family::Circ:
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Family::Back:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Family::Elastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Family::Bounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

float Out(Family family, float t) {
    if (family == Family::Bounce) return OutBounce(t);
    return 1 - In(family, 1 - t);
}

float InOut(Family family, float t) {
    // Back and elastic use their own wider in-out shapes, as the standard curves do.
    if (family == Family::Back) {
        const float u = 2 * t;
        if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        // v runs from -1 to 0 here; both halves give 0.5 at t = 0.5, so the curve has no jump.
        const float v = u - 2;
        return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    if (family == Family::Elastic) {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
        if (t < 0.5f) return -std::exp2(20 * t - 10) * s / 2;
        return std::exp2(-20 * t + 10) * s / 2 + 1;
    }
    // The second half is the first turned about (0.5, 0.5): quad at t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    if (t < 0.5f) return In(family, 2 * t) / 2;
    return 1 - In(family, 2 - 2 * t) / 2;
}

// Indexed by the Ease value, so entries must stay in enumerator order.
constexpr std::array<std::string_view, 31> kNames = {
    "linear",        "in-quad",    "out-quad",    "in-out-quad",    "in-cubic",  "out-cubic",
    "in-out-cubic",  "in-quart",   "out-quart",   "in-out-quart",   "in-quint",  "out-quint",
    "in-out-quint",  "in-sine",    "out-sine",    "in-out-sine",    "in-expo",   "out-expo",
    "in-out-expo",   "in-circ",    "out-circ",    "in-out-circ",    "in-back",   "out-back",
    "in-out-back",   "in-elastic", "out-elastic", "in-out-elastic", "in-bounce", "out-bounce",
    "in-out-bounce",
};

std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        // The cast matters because tolower is undefined for negative char values other than EOF.
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also maps NaN to the start
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Enumerators after Linear come in groups of three per family: in, out, in-out.
    const int index = int(ease) - 1;
    // InOutCubic is 6, so index is 5: 5 / 3 = 1 picks Cubic and 5 % 3 = 2 picks in-out.
    const auto family = Family(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return Out(family, t);
        default:
            return InOut(family, t);
    }
}

std::string_view EaseName(Ease ease) {
    // A negative value wraps to a huge index and also falls back to "linear".
    const auto i = size_t(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string wanted = Normalized(name);
    for (size_t i = 0; i < kNames.size(); ++i) {
        // Both sides are normalized, so the table can keep its hyphens; a name of separators alone
        // becomes empty and matches nothing.
        if (Normalized(kNames[i]) == wanted) return Ease(i);
    }
    return std::nullopt;
}

}  // namespace engine
