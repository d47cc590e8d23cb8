/*
 * Each post adds exactly one; its payload is ignored, and nothing is counted at the start, unlike
 * the recounting handlers.
 */
#include "economy/achievements/kinds/AchievementHandlerCountFreezes.h"

namespace carom {

void AchievementHandlerCountFreezes::startCheckingForProgress() {
  observe("FreezeWasUsed", [this](const std::any&) { itemWasUsed(); });
}

void AchievementHandlerCountFreezes::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountFreezes::itemWasUsed() { incrementCounter(1); }

}  // namespace carom
