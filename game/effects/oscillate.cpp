/*
 * Moves or scales a node along sine waves around a base value captured in Awake. Each Update
 * computes the result afresh from that base and the clock, so rounding does not build up, and
 * changes made elsewhere to the driven axes are overwritten.
 */
#include "game/effects/oscillate.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

namespace {

// Speed is in radians per second and range is the largest distance to either side. With initial 10
// and range 2 the result swings between 8 and 12. The angle is computed in double so that motion
// stays smooth as the time grows.
float Wave(float initial, float range, float speed, double t) {
    return initial + range * float(std::sin(double(speed) * t));
}

}  // namespace

void OscillateLocalPosition::Awake() {
    _initialPos = transform().localPosition;
}

void OscillateLocalPosition::Update() {
    // sinOffset is added to the time, so its phase shift is multiplied by each axis's speed.
    double t = engine::Time::timeAsDouble() + double(sinOffset);
    // z is put back to its starting value on each frame.
    transform().localPosition = {Wave(_initialPos.x, range.x, speed.x, t),
                                 Wave(_initialPos.y, range.y, speed.y, t), _initialPos.z};
}

void OscillateLocalPosition::DescribeFields(
    engine::ComponentTypeBuilder<OscillateLocalPosition>& f) {
    f.Field("range", &OscillateLocalPosition::range)
        .Field("speed", &OscillateLocalPosition::speed)
        .Field("sinOffset", &OscillateLocalPosition::sinOffset);
}

void OscillateScale::Awake() {
    _initialScale = transform().localScale;
}

void OscillateScale::Update() {
    double t = engine::Time::timeAsDouble() + double(sinOffset);
    transform().localScale = {Wave(_initialScale.x, range.x, speed.x, t),
                              Wave(_initialScale.y, range.y, speed.y, t),
                              Wave(_initialScale.z, range.z, speed.z, t)};
}

void OscillateScale::DescribeFields(engine::ComponentTypeBuilder<OscillateScale>& f) {
    f.Field("range", &OscillateScale::range)
        .Field("speed", &OscillateScale::speed)
        .Field("sinOffset", &OscillateScale::sinOffset);
}

}  // namespace game
