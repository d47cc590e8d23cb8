#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Pulses an object's scale along a curve; switches itself off for good on Low-quality devices.
class Pulsate : public Component {
 public:
  AnimationCurve scaleMagnitude;
  float lerpValue = 0.0f;
  float speed = 1.0f;
  bool pulsateOnStart = true;
  bool isLooping = false;
  bool relativeScale = false;
  bool doPlayAnimation = false;
  bool firstTime = true;
  Vector3 theScale = Vector3::one();

  void startAnimation() { doPlayAnimation = true; }
  // Stops and leaves the object at scale 1.
  void stopAnimation();
  void restartAnimation();
  void resetBaseScale();

 protected:
  void start() override;
  void update() override;
};

}  // namespace carom
