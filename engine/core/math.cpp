/*
 * Writes vectors, colours and rectangles as short text by chaining the stream's own float output,
 * so precision or format flags the caller has set shape the digits.
 */
#include "engine/core/math.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << "(" << v.x << ", " << v.y << ")";
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "[x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "]";
}

}  // namespace engine
