#pragma once

#include <box2d/b2_math.h>

#include <cstdint>

#include "platform/physics/ContactEvent.h"

class b2Fixture;

namespace carom {

// One side of a contact event, as seen by the fixture it is delivered to.
struct ContactReport {
  ContactPhase phase = ContactPhase::Begin;
  bool trigger = false;
  b2Fixture* self = nullptr;
  b2Fixture* other = nullptr;  // none when the other fixture was destroyed before dispatch (end only)
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};            // from the other fixture towards this one
  b2Vec2 relativeVelocity{0.0f, 0.0f};  // the other's velocity relative to this one
};

// Receives contact events after the step; may move, create and destroy bodies and fixtures.
class ContactSink {
 public:
  virtual ~ContactSink() = default;
  virtual void report(const ContactReport& report) = 0;
};

}  // namespace carom
