#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;

// Flies an interface picture out on an arc to a random side over 2 s, fading along a curve.
class ParabolicMover : public Component {
 public:
  static constexpr float kFlightSeconds = 2.0f;

  AnimationCurve yMovement;
  AnimationCurve alphaMovement;
  float xExtent = 250.0f;
  float yMin = 100.0f;
  float yMax = 250.0f;
  float timeMin = 1.0f;
  float timeMax = 2.25f;
  float delayMax = 0.25f;
  Ref<Image> image;  // the image on this object when unset

  void startMovement();
  // Stops the flight where it is and hides the picture.
  void reset();

 protected:
  void awake() override;

 private:
  void fly();
  void setAlpha(float alpha);
};

}  // namespace carom
