#pragma once

#include "platform/core/Vector.h"

namespace carom {

// Signed direction angle, in degrees, of the vector to - from: the unsigned angle from the +x axis,
// negated when to lies below from. Range (-180, 180].
float angleBetweenVector2(Vector2 from, Vector2 to);

// Interpolates from one angle toward another the shortest way round.
float lerpAngle(float from, float to, float t);

}  // namespace carom
