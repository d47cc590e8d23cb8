/*
 * Copies the total of crafted patterns into the counter; setting it outright means repeated
 * notifications cannot count a pattern twice.
 */
#include "economy/achievements/kinds/AchievementHandlerCountCraftedWumbles.h"

#include "economy/achievements/AchievementCounts.h"

namespace carom {

void AchievementHandlerCountCraftedWumbles::startCheckingForProgress() {
  observe("PatternUpdated", [this](const std::any&) { updateCount(); });
  // Picks up patterns crafted before observing began.
  updateCount();
}

void AchievementHandlerCountCraftedWumbles::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountCraftedWumbles::updateCount() {
  setSpecificCount(AchievementCounts::current().craftedPatternCount());
}

}  // namespace carom
