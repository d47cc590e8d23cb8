#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Holds the target object at one activation state on every call, whatever the time.
class SimpleAnimationOnOff : public SimpleAnimation {
 public:
  Ref<GameObject> targetObject;
  bool state = false;

  void moveToTime(float time) override;
};

}  // namespace carom
