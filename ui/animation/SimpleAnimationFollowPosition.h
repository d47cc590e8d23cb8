#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Keeps one transform on another's world position; the time is not used.
class SimpleAnimationFollowPosition : public SimpleAnimation {
 public:
  Ref<Transform> followTransform;
  Ref<Transform> targetTransform;

  void moveToTime(float time) override;
};

}  // namespace carom
