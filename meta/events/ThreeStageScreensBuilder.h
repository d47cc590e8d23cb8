#pragma once

namespace carom {

class Transform;

// The three-stage event's screens under the interface root: buy-in, stage start, progress with its
// two chest pop-ups, lost progress and success, each with the stage bar. The reward slots are the
// free gift's crates, so its templates are registered first.
class ThreeStageScreensBuilder {
 public:
  static void build(Transform* interfaceRoot);
};

}  // namespace carom
