#pragma once

#include "platform/core/Component.h"

namespace carom {

// Lets a clip start the doc block's level-fail sequence.
class AnimationCallDocBlock : public Component {
 public:
  void DocBlockLevelFail();

 protected:
  void awake() override;
};

}  // namespace carom
