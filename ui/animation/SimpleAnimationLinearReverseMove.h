#pragma once

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// What the move tracks with a linear reverse share: the movement curve forward and a straight
// one-second line in reverse (when both reverse switches are on), so a reverse longer than a second
// holds the end until its last second; a direction whose switch is off does not move.
class SimpleAnimationLinearReverseMove : public SimpleAnimation {
 public:
  AnimationCurve movementCurve = AnimationCurve::linear();
  bool playsForward = true;
  bool playsReverse = true;
  bool playsLinearInReverse = true;

  void setDirection(bool forward) override { currentDirectionForward = forward; }

 protected:
  // The curve of the current direction, or none when that direction does not move.
  const AnimationCurve* currentCurve() const;
  bool inLinearReverse() const { return !currentDirectionForward && playsReverse && playsLinearInReverse; }

  bool currentDirectionForward = true;
  const AnimationCurve linearMovementCurve = AnimationCurve::linear();
};

}  // namespace carom
