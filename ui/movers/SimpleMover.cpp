/*
 * Writes the whole local position from the three curves, at time 0 on start and then at a running
 * time scaled by speed.
 */
#include "ui/movers/SimpleMover.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

void SimpleMover::place(float time) {
  position = {xMovement.evaluate(time), yMovement.evaluate(time), zMovement.evaluate(time)};
  transform()->setLocalPosition(position);
}

void SimpleMover::start() { place(0.0f); }

void SimpleMover::update() {
  place(lerpValue);
  lerpValue += Time::deltaTime() * speed;
}

}  // namespace carom
