/*
 * The start and each post share one method that reads the total afresh, so the same level can't be
 * added twice.
 */
#include "economy/achievements/kinds/AchievementHandlerCountStars.h"

#include "levels/catalogue/LevelController.h"

namespace carom {

void AchievementHandlerCountStars::startCheckingForProgress() {
  observe("LevelWasThreeStared", [this](const std::any&) { starWasAchieved(); });
  starWasAchieved();
}

void AchievementHandlerCountStars::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountStars::starWasAchieved() {
  LevelController* levels = LevelController::instance();
  // Without a level controller the count is set to 0.
  setSpecificCount(levels != nullptr ? levels->getStarLevelStats().thirdStars : 0);
}

}  // namespace carom
