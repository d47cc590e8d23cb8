/*
 * Replaces the count with the current unlocked total on every post, so several updates of one
 * pattern don't add up.
 */
#include "economy/achievements/kinds/AchievementHandlerCountPatterns.h"

#include "economy/achievements/AchievementCounts.h"

namespace carom {

void AchievementHandlerCountPatterns::startCheckingForProgress() {
  observe("PatternUpdated", [this](const std::any&) { updateCount(); });
  updateCount();
}

void AchievementHandlerCountPatterns::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountPatterns::updateCount() {
  setSpecificCount(AchievementCounts::current().unlockedPatternCount());
}

}  // namespace carom
