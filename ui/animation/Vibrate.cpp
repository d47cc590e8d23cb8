/*
 * Jitters the target around a stored base position from a single routine. StartAnimation records
 * that base while firstTime is set and replaces a shake already running. StopAnimation ends the
 * routine and puts the target back.
 */
#include "ui/animation/Vibrate.h"

#include <cmath>
#include <numbers>

#include "engine/random/CosmeticRandom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

// Uniform inside the unit circle.
Vector2 insideUnitCircle() {
  // The square root evens out the density: area grows with the radius squared, so half the points
  // must lie beyond radius 0.71.
  const float radius = std::sqrt(CosmeticRandom::range(0.0f, 1.0f));
  const float angle = CosmeticRandom::range(0.0f, 2.0f * std::numbers::pi_v<float>);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void Vibrate::StartAnimation() {
  Transform* moved = target.get();
  if (moved == nullptr) return;
  // Read only once, because on a restart in mid-shake localPosition would include the current
  // offset.
  if (firstTime) {
    baseLocalPosition = {moved->localPosition().x, moved->localPosition().y};
    firstTime = false;
  }
  placeAtBase();
  if (running_) stopRoutine(*running_);
  running_ = startRoutine(shake());
}

void Vibrate::StopAnimation() {
  if (running_) stopRoutine(*running_);
  running_.reset();
  // Before the first start no base has been recorded, so the target is left where it is.
  if (!firstTime) placeAtBase();
}

void Vibrate::placeAtBase() {
  if (Transform* moved = target.get()) moved->setLocalPosition({baseLocalPosition.x, baseLocalPosition.y, 0.0f});
}

Routine Vibrate::shake() {
  float timer = loopTime;
  while (true) {
    while (timer > 0.0f) {
      if (Transform* moved = target.get()) {
        const Vector2 offset = insideUnitCircle() * vibrationMagnitude;
        moved->setLocalPosition({baseLocalPosition.x + offset.x, baseLocalPosition.y + offset.y, 0.0f});
      }
      timer -= Time::deltaTime();
      co_await nextFrame();
    }
    timer = loopTime;
    co_await waitForSeconds(timeBetweenLoops);
  }
}

}  // namespace carom
