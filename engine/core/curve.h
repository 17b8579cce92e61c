// Piecewise-linear curves given as (time, value) keys in time order, as content writes them for
// animation curves (blinks, bounces, letter scales).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// The value at t: the first key's value before it, the last key's after it, linear in between
// (a step where two keys share a time). keys must not be empty.
inline float EvaluateLinearCurve(const std::vector<Vector2>& keys, float t) {
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vector2& a = keys[i - 1];
        const Vector2& b = keys[i];
        if (t <= b.x) {
            if (b.x <= a.x) return b.y;
            return a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
        }
    }
    return keys.back().y;
}

}  // namespace engine
