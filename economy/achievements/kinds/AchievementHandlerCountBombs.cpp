/*
 * Adds one to the counter per launch notification; the payload is ignored, and counting ends with
 * stopObserving.
 */
#include "economy/achievements/kinds/AchievementHandlerCountBombs.h"

namespace carom {

void AchievementHandlerCountBombs::startCheckingForProgress() {
  observe("BombDidLaunch", [this](const std::any&) { bombDidLaunch(); });
}

void AchievementHandlerCountBombs::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountBombs::bombDidLaunch() { incrementCounter(1); }

}  // namespace carom
