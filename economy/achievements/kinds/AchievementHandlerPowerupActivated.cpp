/*
 * Adds one per post and ignores the payload, so which ball or powerup was involved makes no
 * difference to the count.
 */
#include "economy/achievements/kinds/AchievementHandlerPowerupActivated.h"

namespace carom {

void AchievementHandlerPowerupActivated::startCheckingForProgress() {
  observe("wumbleBallPoweredUp", [this](const std::any&) { wumbleBallPoweredup(); });
}

void AchievementHandlerPowerupActivated::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerPowerupActivated::wumbleBallPoweredup() { incrementCounter(1); }

}  // namespace carom
