#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// Turns with another object (copies its local angle each frame).
class MatchTargetSpin : public Component {
 public:
  Ref<Transform> targetTransform;

 protected:
  void update() override;
};

}  // namespace carom
