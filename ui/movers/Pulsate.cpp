/*
 * Scales the object by a curve while the play flag is set, then moves the curve time on. The base
 * scale is captured on the first playing update, not at start, and is used only with relativeScale
 * set.
 */
#include "ui/movers/Pulsate.h"

#include <cmath>

#include "engine/device/DeviceInfo.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void Pulsate::start() {
  if (pulsateOnStart) startAnimation();
}

void Pulsate::stopAnimation() {
  doPlayAnimation = false;
  transform()->setLocalScale(Vector3::one());
}

void Pulsate::restartAnimation() {
  lerpValue = 0.0f;
  doPlayAnimation = true;
}

void Pulsate::resetBaseScale() { theScale = transform()->localScale(); }

void Pulsate::update() {
  if (DeviceInfo::deviceQuality() == QualityLevel::Low) {
    setEnabled(false);
    return;
  }
  if (!doPlayAnimation) return;
  if (firstTime) {
    resetBaseScale();
    firstTime = false;
  }
  const Vector3 base = relativeScale ? theScale : Vector3::one();
  transform()->setLocalScale(base * scaleMagnitude.evaluate(lerpValue));
  lerpValue += Time::deltaTime() * speed;
  const float period = scaleMagnitude.duration();
  // Keeping the remainder loses no time: with a period of 1, 1.02 becomes 0.02. The guard avoids a
  // remainder by 0, which is not a number.
  if (isLooping && period > 0.0f) lerpValue = std::fmod(lerpValue, period);
}

}  // namespace carom
