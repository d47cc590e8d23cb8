/*
 * Keeps one curve per axis and a single curve time, so the three axes stay in step.
 */
#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Moves its object along three position curves.
class SimpleMover : public Component {
 public:
  AnimationCurve xMovement;
  AnimationCurve yMovement;
  AnimationCurve zMovement;
  // Curve time, moved on after each placement by frame time times speed.
  float lerpValue = 0.0f;
  float speed = 1.0f;
  Vector3 position;

 protected:
  void start() override;
  void update() override;

 private:
  void place(float time);
};

}  // namespace carom
