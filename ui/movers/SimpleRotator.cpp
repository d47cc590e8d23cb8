/*
 * Sets the local angle to a curve value plus a base angle taken at start: a base of 30 and a curve
 * value of 10 give 40. On Low quality updates stop, leaving the angle last set.
 */
#include "ui/movers/SimpleRotator.h"

#include "engine/device/DeviceInfo.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void SimpleRotator::turnTo(float time) {
  oilers = {0.0f, 0.0f, zRotation.evaluate(time) + baseRot};
  transform()->setLocalRotation(oilers.z);
}

void SimpleRotator::start() {
  baseRot = addToSetRotation ? transform()->localRotation() : 0.0f;
  turnTo(0.0f);
}

void SimpleRotator::update() {
  if (DeviceInfo::deviceQuality() == QualityLevel::Low) {
    setEnabled(false);
    return;
  }
  turnTo(lerpValue);
  lerpValue += Time::deltaTime() * speed;
}

}  // namespace carom
