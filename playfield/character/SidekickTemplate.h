#pragma once

#include "platform/core/Vector.h"

namespace carom {

class SidekickController;
class Transform;

// The sidekick's object tree: its figure and one looping tween per mood. Built hidden; the director
// shows it in the levels that want it.
class SidekickTemplate {
 public:
  static SidekickController* build(Transform* parent, Vector3 feet);
};

}  // namespace carom
