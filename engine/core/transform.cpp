/*
 * Converts points, positions, rotations and scales between an object's local space and the world
 * by recursing up the parents, with nothing cached, so a changed local value shows in the next
 * query.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDivide(float v, float by) {
    return by == 0 ? 0 : v / by;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Order is scale, rotate, move: with scale 2, rotation 90 and position (10, 0, 0), the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (10, 2, 0).
    Vector3 here = localPosition + Rotate(local.Scaled(localScale), localRotation);
    const Transform* p = parent();
    return p ? p->TransformPoint(here) : here;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Undoes the outermost parent first, then moves, rotates and scales back here; an axis with
    // zero scale gives 0.
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPosition, -localRotation);
    return {SafeDivide(v.x, localScale.x), SafeDivide(v.y, localScale.y),
            SafeDivide(v.z, localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return localRotation + (p ? p->rotation() : 0);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? localScale.Scaled(p->lossyScale()) : localScale;
}

}  // namespace engine
