// Small value types the platform layer shares: pixel rectangles and screen points.
#pragma once

namespace engine {

// A rectangle of whole pixels. Which corner (x, y) is measured from is stated where it is used.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool Contains(float px, float py) const {
        return px >= float(x) && py >= float(y) && px < float(x + width) &&
               py < float(y + height);
    }
};

// A point in screen pixels (fractional for touches and scaled displays).
struct ScreenPoint {
    float x = 0;
    float y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

}  // namespace engine
