/*
 * Forwards each question to whatever LevelController exists at that moment, so the one shared
 * object keeps no numbers of its own that could go stale.
 */
#include "levels/catalogue/CatalogueHighestLevels.h"

#include "levels/catalogue/LevelController.h"

namespace carom {

CatalogueHighestLevels& CatalogueHighestLevels::shared() {
  static CatalogueHighestLevels answers;
  return answers;
}

int CatalogueHighestLevels::highestLevelCompleted() {
  LevelController* catalogue = LevelController::instance();
  return catalogue ? catalogue->highestLevelCompleted() : 0;
}

int CatalogueHighestLevels::highestLevelUnlocked() {
  LevelController* catalogue = LevelController::instance();
  return catalogue ? catalogue->highestLevelUnlocked() : 0;
}

}  // namespace carom
