/*
 * Keeps an object's track position and its screen placement in step: SetPos stores the track
 * centre, projects it and derives the depth, and Move goes through SetPos. The overlap tests work
 * in track units on the stored box.
 */
#include "game/track/isometric_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace game {

void IsometricObject::SetPos(engine::Vector2 posIn) {
    CartesianRect.center = {posIn.x, posIn.y, 0};
    engine::Vector2 iso = CartesianToIso(posIn);
    transform().localPosition = {iso.x, iso.y, zSortLocalPosition(iso)};
}

void IsometricObject::Move(engine::Vector2 moveVector) {
    SetPos(IsoPosition() + moveVector);
}

engine::Vector2 IsometricObject::CartesianToIso(engine::Vector2 cartesan) {
    // Track point (-1, 4) lands at screen (5, 1.5).
    return {cartesan.y - cartesan.x, (cartesan.x + cartesan.y) / 2};
}

float IsometricObject::zSortLocalPosition(engine::Vector2 pointIn) {
    // Depth grows with screen height: -7.04 gives 0.5, 0 gives 1.
    return (pointIn.y + kDepthRange) / kDepthRange;
}

bool IsometricObject::PointOverlapsUnit(engine::Vector2 point) const {
    return std::fabs(point.x - CartesianRect.center.x) <= 0.5f &&
           std::fabs(point.y - CartesianRect.center.y) <= 0.5f;
}

bool IsometricObject::IntersetctsExtents(const CartesianBox& other) const {
    // Touching edges count, so two default boxes one unit apart still intersect.
    const CartesianBox& a = CartesianRect;
    return std::fabs(a.center.x - other.center.x) <= a.extents.x + other.extents.x &&
           std::fabs(a.center.y - other.center.y) <= a.extents.y + other.extents.y &&
           std::fabs(a.center.z - other.center.z) <= a.extents.z + other.extents.z;
}

void IsometricObject::DescribeFields(engine::ComponentTypeBuilder<IsometricObject>& f) {
    f.Field("CartesianRect", &IsometricObject::CartesianRect);
}

}  // namespace game
