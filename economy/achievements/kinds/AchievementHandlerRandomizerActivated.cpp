/*
 * Each hit posted adds one with no check for repeats, so the same block hit three times counts as
 * three.
 */
#include "economy/achievements/kinds/AchievementHandlerRandomizerActivated.h"

namespace carom {

void AchievementHandlerRandomizerActivated::startCheckingForProgress() {
  observe("randomizerBlockWasHit", [this](const std::any&) { randomizerWasActivated(); });
}

void AchievementHandlerRandomizerActivated::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerRandomizerActivated::randomizerWasActivated() { incrementCounter(1); }

}  // namespace carom
