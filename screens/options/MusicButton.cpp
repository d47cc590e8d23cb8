/*
 * Toggles the music and shows the icon that matches the sound controller's state, which is read
 * afresh on each refresh instead of being kept here.
 */
#include "screens/options/MusicButton.h"

#include "platform/core/GameObject.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/audio/SoundController.h"

namespace carom {

void MusicButton::updateDisplay() {
  const bool on = SoundController::isMusicOn();
  if (GameObject* icon = musicIsOn.get()) icon->setActive(on);
  if (GameObject* icon = musicIsOff.get()) icon->setActive(!on);
}

void MusicButton::buttonWasPressed() {
  SoundController::toggleMusic();
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent("OPTIONS_MUSIC");
  // Must follow the toggle, or the icons would show the old state.
  updateDisplay();
}

}  // namespace carom
