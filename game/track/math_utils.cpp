#include "game/track/math_utils.h"

#include <cmath>
#include <limits>

#include "engine/core/curve.h"

namespace game {

float MathUtils::Map(float value, float in_min, float in_max, float out_min, float out_max) {
    return (value - in_min) * (out_max - out_min) / (in_max - in_min) + out_min;
}

int MathUtils::RoundHalfToEven(float value) {
    // A product of a stored setting can be anything: NaN gives 0 and values beyond int's range
    // its nearest end, rather than an undefined conversion.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    float lower = std::floor(value);
    float frac = value - lower;
    int n = int(lower);
    if (frac > 0.5f) return n + 1;
    if (frac < 0.5f) return n;
    return (n % 2 == 0) ? n : n + 1;
}

float MathUtils::Clamp(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

float MathUtils::EvaluateCurve(const std::vector<engine::Vector2>& keys, float t) {
    if (keys.empty()) return 0;
    return engine::EvaluateLinearCurve(keys, t);
}

}  // namespace game
