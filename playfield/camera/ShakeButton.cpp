/*
 * Flips the stored shake preference, then reads it back to show one of two objects, so the display
 * follows what is stored; either object may be unset.
 */
#include "playfield/camera/ShakeButton.h"

#include "platform/core/GameObject.h"
#include "playfield/camera/CameraShake.h"

namespace carom {

void ShakeButton::buttonWasPressed() {
  CameraShake::toggleShake();
  showState();
  if (logNonCriticalEvent) logNonCriticalEvent("OPTIONS_SHAKE");
}

void ShakeButton::showState() {
  const bool on = CameraShake::isShakeOn();
  if (shakeIsOn) shakeIsOn->setActive(on);
  if (shakeIsOff) shakeIsOff->setActive(!on);
}

}  // namespace carom
