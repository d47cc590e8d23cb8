/*
 * Takes a curve by type when the direction is set, or at the first move if none was taken, and
 * then moves the target along it.
 */
#include "ui/animation/SimpleAnimationMoveToPositionWithCurveType.h"

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"

namespace carom {

bool SimpleAnimationMoveToPositionWithCurveType::haveCurveTable() const {
  if (AnimationHelper::instance() != nullptr) return true;
  KDebug::LogError(
      "[SimpleAnimationMoveToPositionWithCurveType] AnimationHelper.instance is null. What? How? Was called on object "
      "named '" +
          name() + "'",
      gameObject());
  return false;
}

void SimpleAnimationMoveToPositionWithCurveType::takeCurve(AnimationCurveType type) {
  movementCurve = AnimationHelper::instance()->curveWithType(type);
  // The assignment replaces a curve that may already be shifted, so offsetCached is cleared and
  // the next move shifts the new one.
  curveTaken = true;
  offsetCached = false;
}

void SimpleAnimationMoveToPositionWithCurveType::setDirection(bool forward) {
  if (!haveCurveTable()) return;
  currentDirectionForward = forward;
  // With playsReverse off a reverse takes the forward curve, but moveToTime then returns before
  // moving.
  takeCurve(!forward && playsReverse ? reverseMovementCurve : forwardMovementCurve);
}

void SimpleAnimationMoveToPositionWithCurveType::moveToTime(float time) {
  if (!haveCurveTable()) return;
  if (!curveTaken) takeCurve(forwardMovementCurve);
  // Done once per taken curve; repeating it on each call would push the keys ever later.
  if (!offsetCached && timeOffset > 0.0f) movementCurve.shiftKeys(timeOffset);
  offsetCached = true;
  if (currentDirectionForward ? !playsForward : !playsReverse) return;
  Transform* target = targetTransform.get();
  // A reverse without its own start point uses startPoint.
  Transform* start = !currentDirectionForward && reverseStartPoint ? reverseStartPoint.get() : startPoint.get();
  Transform* end = endPoint.get();
  if (target == nullptr || start == nullptr || end == nullptr) return;
  target->setPosition(AnimationHelper::lerpNoClamp(start->position(), end->position(), movementCurve.evaluate(time)));
}

}  // namespace carom
