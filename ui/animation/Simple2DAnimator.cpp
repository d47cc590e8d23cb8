/*
 * Keeps its own clock, theTime, and turns it into a pose once per frame while animationShouldPlay
 * is set. Enabling poses the target at time 0 and, with playOnEnable, starts a forward play; a
 * restart shows the target again before the first move. All posing goes through moveToTime, which
 * callers may also use without starting a play.
 */
#include "ui/animation/Simple2DAnimator.h"

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void Simple2DAnimator::onEnable() {
  moveToFront();
  if (playOnEnable) restartAnimation(true);
}

void Simple2DAnimator::restartAnimation(bool playForward) {
  theTime = 0.0f;
  animationShouldPlay = true;
  setTargetActive(true);
  forward = playForward;
}

void Simple2DAnimator::restartAfterDelay(float delay, bool playForward) {
  // The wait may outlast this component, so the callback holds a Ref and does nothing once it is
  // empty.
  const Ref<Simple2DAnimator> self(this);
  AnimationHelper::playAfterDelay(this, delay, [self, playForward] {
    if (Simple2DAnimator* animator = self.get()) animator->restartAnimation(playForward);
  });
}

void Simple2DAnimator::moveToFront() {
  if (deactivateWhenOff) setTargetActive(false);
  moveToTime(0.0f);
}

void Simple2DAnimator::stop() {
  animationShouldPlay = false;
  if (!forward && deactivateWhenOff) setTargetActive(false);
}

void Simple2DAnimator::update() {
  if (!animationShouldPlay) return;
  // theTime counts up in both directions and is mirrored for a reverse play: with duration 2 and
  // theTime 0.5 the curves are read at 1.5.
  moveToTime(forward ? theTime : duration - theTime);
  theTime += Time::deltaTime() * (forward ? forwardSpeed : reverseSpeed);
  if (theTime <= duration) return;
  if (loops) {
    theTime = duration - theTime;
  } else {
    stop();
  }
}

void Simple2DAnimator::readKeyCounts() {
  if (xOffsetKeysLength >= 0) return;
  xOffsetKeysLength = static_cast<int>(xOffset.length());
  yOffsetKeysLength = static_cast<int>(yOffset.length());
  zRotationKeysLength = static_cast<int>(zRotation.length());
  scaleAllKeysLength = static_cast<int>(scaleAll.length());
  xScaleKeysLength = static_cast<int>(xScale.length());
  yScaleKeysLength = static_cast<int>(yScale.length());
}

void Simple2DAnimator::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (!target) return;
  // Must come before readKeyCounts, which ends the -1 state that marks the first move; the other
  // way round the base scale would never be taken.
  if (xOffsetKeysLength < 0) baseScale_ = target->localScale();
  readKeyCounts();
  Vector3 position = target->localPosition();
  if (xOffsetKeysLength >= 2) position.x = xOffset.evaluate(time);
  if (yOffsetKeysLength >= 2) position.y = yOffset.evaluate(time);
  target->setLocalPosition(position);
  Vector3 scale = baseScale_;
  if (xScaleKeysLength >= 2) scale.x = xScale.evaluate(time);
  if (yScaleKeysLength >= 2) scale.y = yScale.evaluate(time);
  // Applied after the axis curves: an x curve at 2 with a factor of 0.5 gives 1.
  if (scaleAllKeysLength >= 2) scale = scale * scaleAll.evaluate(time);
  target->setLocalScale(scale);
  if (zRotationKeysLength >= 2) target->setLocalRotation(zRotation.evaluate(time));
}

void Simple2DAnimator::setTargetActive(bool active) {
  Transform* target = targetTransform.get();
  if (!target) return;
  if (!active && target == transform()) {
    // Hiding its own object would stop the animator for good.
    KDebug::LogError("[Simple2DAnimator] " + gameObject()->name() + " cannot hide its own object", gameObject());
    return;
  }
  target->gameObject()->setActive(active);
}

}  // namespace carom
