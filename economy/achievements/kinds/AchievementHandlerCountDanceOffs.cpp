/*
 * Copies the total of completed three-stage events into the counter instead of adding to it, so a
 * repeated notification does no harm.
 */
#include "economy/achievements/kinds/AchievementHandlerCountDanceOffs.h"

#include "economy/achievements/AchievementCounts.h"

namespace carom {

void AchievementHandlerCountDanceOffs::startCheckingForProgress() {
  observe("ThreeStageEventComplete", [this](const std::any&) { updateCount(); });
  // Brings in events completed before observing began.
  updateCount();
}

void AchievementHandlerCountDanceOffs::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountDanceOffs::updateCount() {
  setSpecificCount(AchievementCounts::current().completedThreeStageEventCount());
}

}  // namespace carom
