#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

namespace carom {

enum class ContactPhase { Begin, Stay, End };

// One contact change between two fixtures, recorded during a step and dispatched after it.
// Fixtures are named by id so that a fixture destroyed in between is recognised and skipped.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Begin;
  bool trigger = false;  // one side is a sensor
  std::uint32_t fixtureA = 0;
  std::uint32_t fixtureB = 0;
  b2Vec2 point{0.0f, 0.0f};             // first manifold point in world space; zero for triggers
  b2Vec2 normal{0.0f, 0.0f};            // from A towards B
  b2Vec2 relativeVelocity{0.0f, 0.0f};  // velocity of B relative to A at the point
};

}  // namespace carom
