#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Turns its object along a curve, from its own angle or from 0; off for good on Low quality.
class SimpleRotator : public Component {
 public:
  AnimationCurve zRotation;
  float lerpValue = 0.0f;
  float speed = 1.0f;
  bool addToSetRotation = false;
  Vector3 oilers;
  float baseRot = 0.0f;

 protected:
  void start() override;
  void update() override;

 private:
  void turnTo(float time);
};

}  // namespace carom
