/*
 * Fills the label with the highest completed level, asking the catalogue about the shown map when
 * one is named and without a map otherwise; with no label or catalogue nothing is written.
 */
#include "screens/leveldetail/LevelDisplay.h"

#include <string>

#include "levels/catalogue/LevelController.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Text.h"

namespace carom {

void LevelDisplay::updateLevelDisplay() {
  Text* label = levelDisplayText.get();
  LevelController* catalogue = LevelController::instance();
  if (!label || !catalogue) return;
  MapController* map = MapController::instance();
  const std::optional<std::string> mapID = map ? map->mapID() : std::nullopt;
  label->text = std::to_string(mapID ? catalogue->highestLevelCompleted(*mapID) : catalogue->highestLevelCompleted());
}

}  // namespace carom
