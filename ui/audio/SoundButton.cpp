/*
 * Flips the sound switch on a press and shows the object matching it; the state is read back from
 * SoundController, so the refresh follows the toggle.
 */
#include "ui/audio/SoundButton.h"

#include "platform/core/GameObject.h"
#include "ui/audio/SoundController.h"

namespace carom {

void SoundButton::updateDisplay() {
  const bool on = SoundController::isSoundOn();
  if (GameObject* shown = soundIsOn.get()) shown->setActive(on);
  if (GameObject* shown = soundIsOff.get()) shown->setActive(!on);
}

void SoundButton::buttonWasPressed() {
  SoundController::toggleSound();
  if (logNonCriticalEvent) logNonCriticalEvent("OPTIONS_SOUND");
  updateDisplay();
}

}  // namespace carom
