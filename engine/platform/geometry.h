// Small value types the platform layer shares: whole-pixel rectangles and screen points.
#pragma once

#include "engine/core/math.h"

namespace engine {

// A rectangle of whole pixels. Which corner (x, y) is measured from is stated where it is used.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool Contains(float px, float py) const {
        return px >= float(x) && py >= float(y) && px < float(x + width) && py < float(y + height);
    }
};

// A point in screen pixels (fractional for touches and scaled displays): the core's Vector2,
// so positions pass straight to the UI and world code.
using ScreenPoint = Vector2;

}  // namespace engine
