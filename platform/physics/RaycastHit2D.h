#pragma once

#include "platform/core/Vector.h"

namespace carom {

class Collider2D;

// One hit of a ray or circle cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;     // on the surface hit
  Vector2 centroid;  // the cast's centre when touching (the point for rays)
  Vector2 normal;    // out of the surface
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace carom
