#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "platform/physics/ContactEvent.h"

namespace carom {

// Box2D's contact listener: only records. Handlers move, destroy and create bodies, which the
// locked world forbids inside its callbacks, so events are dispatched after the step.
class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Records a stay for a contact still touching after the step.
  void recordStay(b2Contact* contact);

  // Pairs that began since the last clear, as (low id << 32 | high id), sorted on demand.
  bool begunSinceClear(std::uint64_t pair);
  static std::uint64_t pairKey(std::uint32_t a, std::uint32_t b);

  std::vector<ContactEvent>& events() { return events_; }
  void clearBegun() {
    begun_.clear();
    begunSorted_ = true;
  }

 private:
  void record(b2Contact* contact, ContactPhase phase);

  std::vector<ContactEvent> events_;
  std::vector<std::uint64_t> begun_;
  bool begunSorted_ = true;
};

}  // namespace carom
