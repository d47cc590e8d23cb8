#pragma once

#include "platform/core/Vector.h"

namespace carom {

// Quadratic and cubic Bezier curves on 3-vectors.
class Bezier {
 public:
  // t is clamped to 0..1.
  static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t);
  static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
  // The quadratic derivative takes t as given; the cubic one clamps it to 0..1.
  static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t);
  static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
};

}  // namespace carom
