#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A runner across the screen at its own speed, turning now and then: it faces its way of travel,
// and once past its minimum play time and outside its span it stops the driver and tells its
// parents "bunnyDidFinish".
class SimpleAnimationBunnyMover : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  Ref<Transform> bunnySVG;
  float speedFactor = 1.0f;
  int direction = 1;
  float startX = 1100.0f;
  float endX = -1100.0f;
  float minPlayTime = 5.0f;

  void moveToFront() override;
  void moveToTime(float time) override;
  void setStartItems(int dir, float start, float end);
  void runAway();
  bool outOfBounds(float position) const;
  static float randomTweak(float factor, float amount);

 private:
  int bunnyDirection = -1;
  float reverseCheckTime = 5.0f;
  float effectiveSpeed = 1.0f;
};

}  // namespace carom
