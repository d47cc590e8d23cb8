/*
 * Advances the runner by speed, direction and frame time, while the play time passed in decides
 * when it may finish or turn. moveToFront sets up each run from startX, and setStartItems must
 * come before it to affect that run's start.
 */
#include "ui/animation/SimpleAnimationBunnyMover.h"

#include <algorithm>

#include "engine/random/CosmeticRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void SimpleAnimationBunnyMover::moveToFront() {
  // The start side decides the heading and replaces the one given to setStartItems: a start at
  // 1100 runs left.
  direction = startX > 0.0f ? -1 : 1;
  if (Transform* target = targetTransform.get()) {
    Vector3 position = target->localPosition();
    position.x = startX;
    target->setLocalPosition(position);
  }
  reverseCheckTime = CosmeticRandom::range(4.0f, 8.0f);
  // A speedFactor of 1 gives a speed between 0.8 and 1.2.
  effectiveSpeed = speedFactor + randomTweak(speedFactor, 0.2f);
}

void SimpleAnimationBunnyMover::moveToTime(float time) {
  Transform* target = targetTransform.get();
  if (target == nullptr) return;
  Vector3 position = target->localPosition();
  position.x += effectiveSpeed * static_cast<float>(direction) * Time::deltaTime();
  target->setLocalPosition(position);
  // The run begins right on the edge of its span, so without the minimum time one outward step
  // could end it.
  if (time > minPlayTime && outOfBounds(position.x)) {
    if (SimpleAnimator* driver = controllingAnimator()) driver->stop();
    gameObject()->sendMessageUpwards("bunnyDidFinish", SendMessageOptions::DontRequireReceiver);
  }
  if (time > reverseCheckTime) {
    // The next check counts from the last deadline, and about 55 in 100 checks turn the runner.
    reverseCheckTime += CosmeticRandom::range(1.0f, 4.0f);
    if (CosmeticRandom::range(0.0f, 1.0f) > 0.45f) direction = -direction;
  }
  if (direction != bunnyDirection) {
    bunnyDirection = direction;
    // The picture is mirrored against the heading: direction 1 gives an x scale of -1.
    if (Transform* picture = bunnySVG.get()) picture->setLocalScale({-static_cast<float>(direction), 1.0f, 1.0f});
  }
}

void SimpleAnimationBunnyMover::setStartItems(int dir, float start, float end) {
  direction = dir;
  startX = start;
  endX = end;
}

void SimpleAnimationBunnyMover::runAway() {
  // Turns back at ten times the speed and puts off the next random turn by 100; moveToFront resets
  // all three.
  direction = -direction;
  effectiveSpeed *= 10.0f;
  reverseCheckTime += 100.0f;
}

bool SimpleAnimationBunnyMover::outOfBounds(float position) const {
  return position < std::min(startX, endX) || position > std::max(startX, endX);
}

float SimpleAnimationBunnyMover::randomTweak(float factor, float amount) {
  return CosmeticRandom::range(-factor * amount, factor * amount);
}

}  // namespace carom
