/*
 * Takes the whole total from the level controller at the start and on each post, so no increments
 * are kept here.
 */
#include "economy/achievements/kinds/AchievementHandlerCountSelfies.h"

#include "levels/catalogue/LevelController.h"

namespace carom {

void AchievementHandlerCountSelfies::startCheckingForProgress() {
  observe("WorldCompleted", [this](const std::any&) { updateCount(); });
  updateCount();
}

void AchievementHandlerCountSelfies::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountSelfies::updateCount() {
  LevelController* levels = LevelController::instance();
  // Without a level controller the count is set to 0.
  setSpecificCount(levels != nullptr ? levels->totalSelfiesEarned() : 0);
}

}  // namespace carom
