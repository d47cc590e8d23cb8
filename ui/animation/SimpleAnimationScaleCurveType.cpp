/*
 * Takes a copy of a shared curve for the direction being started, then scales the target by it on
 * each move.
 */
#include "ui/animation/SimpleAnimationScaleCurveType.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationScaleCurveType::takeCurve(AnimationCurveType type) {
  scaleCurve = AnimationHelper::sharedCurve(type);
  curveTaken = true;
  resolveOwnTarget(targetTransform);
  // Shifts this track's copy and not the shared curve; an offset of 0 or less shifts nothing.
  if (timeOffset > 0.0f) scaleCurve.shiftKeys(timeOffset);
  // Drops the previous curve's key count, so that the new curve is counted afresh.
  scaleCurveKeysLength = -1;
  animates(scaleCurve, scaleCurveKeysLength);
}

void SimpleAnimationScaleCurveType::setDirection(bool forward) {
  if (forward) {
    takeCurve(forwardScaleCurve);
  } else if (swapCurvesOnReverse) {
    takeCurve(reverseScaleCurve);
  }
}

void SimpleAnimationScaleCurveType::moveToTime(float time) {
  // Covers a move before any direction was set, or after a first reverse that took no curve.
  if (!curveTaken) takeCurve(forwardScaleCurve);
  Transform* target = targetTransform.get();
  if (target == nullptr || !animates(scaleCurve, scaleCurveKeysLength)) return;
  // A curve value of 0.5 with a scaleOffset of 2 gives a scale of 1.
  target->setLocalScale(Vector3::one() * (scaleCurve.evaluate(time) * scaleOffset));
}

}  // namespace carom
