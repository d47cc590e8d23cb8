/*
 * Adds one to the counter per destruction notification and ignores the payload, so posts without a
 * block count too.
 */
#include "economy/achievements/kinds/AchievementHandlerCountBlocks.h"

namespace carom {

void AchievementHandlerCountBlocks::startCheckingForProgress() {
  observe("BlockWasDestroyed", [this](const std::any&) { blockWasDestroyed(); });
}

void AchievementHandlerCountBlocks::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountBlocks::blockWasDestroyed() { incrementCounter(1); }

}  // namespace carom
