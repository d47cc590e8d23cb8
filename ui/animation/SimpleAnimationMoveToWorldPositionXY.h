#pragma once

#include "platform/animation/AnimationCurve.h"
#include "ui/animation/SimpleAnimationMoveToWorldPosition.h"

namespace carom {

// A world-point move whose y follows its own curve: x by the movement curve, y by
// additionalAxisCurve (both linear in a linear reverse), z kept. A direction whose switch is off
// writes the position back unchanged.
class SimpleAnimationMoveToWorldPositionXY : public SimpleAnimationMoveToWorldPosition {
 public:
  AnimationCurve additionalAxisCurve = AnimationCurve::linear();

  void moveToTime(float time) override;
};

}  // namespace carom
