/*
 * Adds up one angle frame by frame for others to read through a static getter.
 */
#include "foundation/spinners/GlobalSimpleSpinner.h"

#include "foundation/state/GameStateController.h"
#include "platform/core/Time.h"
#include "ui/movers/SpinSetup.h"

namespace carom {

float GlobalSimpleSpinner::GetCurrentRotation() {
  const GlobalSimpleSpinner* shared = instance();
  return shared != nullptr ? shared->rotationValue : 0.0f;
}

void GlobalSimpleSpinner::start() {
  if (randomSpeed) speed = SpinSetup::tweakedSpeed(speed);
}

void GlobalSimpleSpinner::lateUpdate() {
  if (GameStateController::gameIsPaused) return;
  // The sum is not wrapped: at speed -10 and game speed 1 it stands at -360 after 36 seconds and
  // goes on falling.
  rotationValue += speed * Time::deltaTime() * GameStateController::gameSpeed;
}

}  // namespace carom
