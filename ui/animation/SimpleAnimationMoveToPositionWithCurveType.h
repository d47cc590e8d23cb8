#pragma once

#include "engine/scheduling/AnimationCurveType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Moves the target between two transforms along a shared curve by type: one for forward plays,
// another for reverse plays (which may start from their own point). A positive timeOffset holds
// the curve's first value that long at the start of every play.
class SimpleAnimationMoveToPositionWithCurveType : public SimpleAnimation {
 public:
  Ref<Transform> targetTransform;
  AnimationCurveType forwardMovementCurve = AnimationCurveType::UIScalePop;
  AnimationCurveType reverseMovementCurve = AnimationCurveType::easeOut;
  float timeOffset = 0.0f;
  Ref<Transform> startPoint;
  Ref<Transform> endPoint;
  Ref<Transform> reverseStartPoint;
  bool playsForward = true;
  bool playsReverse = true;

  void setDirection(bool forward) override;
  void moveToTime(float time) override;

 private:
  // The shared curve table's owner, or none with the error logged.
  bool haveCurveTable() const;
  void takeCurve(AnimationCurveType type);

  bool currentDirectionForward = true;
  bool curveTaken = false;
  bool offsetCached = false;
  AnimationCurve movementCurve;
};

}  // namespace carom
