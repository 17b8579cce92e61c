// MathUtils: the small numeric helpers of the track minigame: the unclamped linear remap used
// throughout, rounding to the nearest integer with halves to even, and piecewise-linear curves
// (key lists of (t, value)) that templates use for blink and bounce shapes.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game {

class MathUtils {
  public:
    // (value - in_min) * (out_max - out_min) / (in_max - in_min) + out_min, not clamped.
    // Callers never pass in_min == in_max.
    static float Map(float value, float in_min, float in_max, float out_min, float out_max);
    // Nearest integer; an exact half goes to the even neighbour (7.5 -> 8, 2.5 -> 2). Values
    // beyond int's range give its nearest end, NaN gives 0.
    static int RoundHalfToEven(float value);
    static float Clamp(float value, float lo, float hi);
    static float Clamp01(float value) { return Clamp(value, 0, 1); }
    // Linear interpolation through keys (x = t, y = value), sorted by t; held flat beyond the
    // first and last key; 0 without keys.
    static float EvaluateCurve(const std::vector<engine::Vector2>& keys, float t);
};

}  // namespace game
