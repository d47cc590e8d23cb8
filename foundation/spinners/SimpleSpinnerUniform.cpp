/*
 * Two ways of turning meet in spin(): the uniform one sets an absolute angle, the other adds a
 * step to the current pose.
 */
#include "foundation/spinners/SimpleSpinnerUniform.h"

#include "foundation/spinners/GlobalSimpleSpinner.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/movers/SpinSetup.h"

namespace carom {

void SimpleSpinnerUniform::start() {
  SpinSetup::firstFrame(transform(), axis, speed, randomAxis, randomSpeed, randomStart);
}

void SimpleSpinnerUniform::update() {
  if (GameStateController::gameIsPaused) return;
  spin(1.0f);
}

void SimpleSpinnerUniform::spin(float sign) {
  if (uniformRotation) {
    // The shared angle replaces the pose, so speed and spaceSelf have no effect here. A change of
    // sign mirrors the angle: at a shared 30 degrees the object goes from 30 to -30.
    SpinSetup::setWorldAngle(transform(), axis, sign * GlobalSimpleSpinner::GetCurrentRotation());
  } else {
    SpinSetup::turn(transform(), axis, sign * speed * Time::deltaTime() * GameStateController::gameSpeed, spaceSelf);
  }
}

void SimpleSpinnerDirectionBased::update() {
  if (GameStateController::gameIsPaused) return;
  const float x = transform()->position().x;
  // The first update compares with lastPosX, 0 by default: an object at x = 3 gets 1, then -1 on
  // the next frame if it has not moved.
  const float sign = x > lastPosX ? 1.0f : -1.0f;
  lastPosX = x;
  spin(sign);
}

}  // namespace carom
