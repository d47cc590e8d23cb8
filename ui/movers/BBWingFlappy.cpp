/*
 * Sets the local angle from the curve before advancing the clock, so the clock's initial value is
 * shown too.
 */
#include "ui/movers/BBWingFlappy.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void BBWingFlappy::update() {
  transform()->setLocalRotation(zRotation.evaluate(clock));
  clock += Time::deltaTime();
}

}  // namespace carom
