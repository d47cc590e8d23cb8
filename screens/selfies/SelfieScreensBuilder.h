#pragma once

namespace carom {

class Transform;

// The world selfies' panels under the interface root: the award of a completed world
// ("SelfieAwardPanel") and the selfie shown again ("SelfiePanel").
class SelfieScreensBuilder {
 public:
  static void build(Transform* interfaceRoot);
};

}  // namespace carom
