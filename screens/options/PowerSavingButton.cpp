/*
 * Keeps the power saving choice in the player's state and turns it into a vertical sync count and
 * a target frame rate. A press stores the opposite choice, applies it, and then redraws the icons
 * from what was stored.
 */
#include "screens/options/PowerSavingButton.h"

#include "engine/device/DeviceInfo.h"
#include "foundation/state/GameStateController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/ScreenSettings.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool PowerSavingButton::powerSavingIsOn() {
  // Until the player chooses, saving is on unless the device quality is High.
  return GameStateController::playerBoolForKey(kStateKey, DeviceInfo::deviceQuality() != QualityLevel::High);
}

void PowerSavingButton::togglePowerSaving() {
  GameStateController::setPlayerBoolForKey(kStateKey, !powerSavingIsOn());
  applyPowerSavingSetting();
}

void PowerSavingButton::applyPowerSavingSetting() {
  const bool saving = powerSavingIsOn();
  // The video options set this same count, so the later call decides.
  ScreenSettings::setVSyncCount(saving ? 2 : 1);
  Application::setTargetFrameRate(saving ? kSavingFrameRate : kFullFrameRate);
}

void PowerSavingButton::updateDisplay() {
  const bool on = powerSavingIsOn();
  if (GameObject* icon = powerSavingIsOnIcon.get()) icon->setActive(on);
  if (GameObject* icon = powerSavingIsOffIcon.get()) icon->setActive(!on);
}

void PowerSavingButton::buttonWasPressed() {
  togglePowerSaving();
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent("OPTIONS_BATTERY");
  updateDisplay();
}

}  // namespace carom
