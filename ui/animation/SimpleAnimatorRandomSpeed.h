#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A track that gives each play of its driver a new speed: the base speed of that direction plus
// a uniform random value within its tweak range.
class SimpleAnimatorRandomSpeed : public SimpleAnimation {
 public:
  float baseForwardSpeed = 1.0f;
  float forwardTweakRange = 0.2f;
  float baseReverseSpeed = 1.0f;
  float reverseTweakRange = 0.2f;

  void setDirection(bool forward) override;
};

}  // namespace carom
