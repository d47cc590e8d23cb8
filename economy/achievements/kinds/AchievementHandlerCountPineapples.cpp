/*
 * Looks up the level being played at the moment of each post, since the notification itself isn't
 * read for its kind of objective.
 */
#include "economy/achievements/kinds/AchievementHandlerCountPineapples.h"

#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

void AchievementHandlerCountPineapples::startCheckingForProgress() {
  observe("ObjectiveCurrentCountChanged", [this](const std::any&) { itemWasCollected(); });
}

void AchievementHandlerCountPineapples::stopCheckingForProgress() { stopObserving(); }

void AchievementHandlerCountPineapples::itemWasCollected() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Without an overseer or a current level there is no mode to compare, so the post adds nothing.
  const LevelMeta* level = director != nullptr ? director->currentLevel() : nullptr;
  if (level != nullptr && level->objectiveMode == LevelObjectiveMode::pineapples) incrementCounter(1);
}

}  // namespace carom
