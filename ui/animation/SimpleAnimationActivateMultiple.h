#pragma once

#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Switches inactive targets on once activationCurve is above 0.5; an active target is never
// switched off.
class SimpleAnimationActivateMultiple : public SimpleAnimation {
 public:
  std::vector<Ref<GameObject>> targetObjects;
  AnimationCurve activationCurve;

  void moveToTime(float time) override;

 private:
  int activationCurveKeysLength = -1;
};

}  // namespace carom
