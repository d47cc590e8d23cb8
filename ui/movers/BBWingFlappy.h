#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"

namespace carom {

// Flaps a wing: its angle follows a curve on its own clock.
class BBWingFlappy : public Component {
 public:
  AnimationCurve zRotation;
  float clock = 0.0f;

 protected:
  void update() override;
};

}  // namespace carom
