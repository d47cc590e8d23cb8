#pragma once

#include <box2d/b2_math.h>

class b2Fixture;

namespace carom {

// One result of a ray or circle cast. World units; the normal points out of the surface hit.
struct PhysicsHit {
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0.0f, 0.0f};     // on the surface hit
  b2Vec2 centroid{0.0f, 0.0f};  // the cast's centre when it touches (the point itself for rays)
  b2Vec2 normal{0.0f, 0.0f};
  float distance = 0.0f;  // along the cast direction
  float fraction = 0.0f;  // distance / the cast's length
};

}  // namespace carom
