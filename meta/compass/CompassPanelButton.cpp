/*
 * Fills one world's button from the level catalogue and moves the map when it is pressed. The
 * refresh arrives as a message registered in awake, and both the refresh and the press go through
 * the same check, so a button whose world has not been set logs an error and does nothing else.
 */
#include "meta/compass/CompassPanelButton.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

void CompassPanelButton::awake() {
  addMessageHandler(kUpdateDisplay, [this](const std::any&) { updateDisplay(); });
}

bool CompassPanelButton::hasWorld() const {
  if (theWorld_) return true;
  KDebug::LogError("[CompassPanelButton] No world for the button " + gameObject()->name(), gameObject());
  return false;
}

void CompassPanelButton::updateDisplay() {
  if (!hasWorld()) return;
  LevelController* catalogue = LevelController::instance();
  const int levels = theWorld_->totalLevels();
  const bool completed = catalogue != nullptr && catalogue->worldIsCompleted(theWorld_->worldID);
  // An unfinished world counts three stars a level; a completed one takes the configured maximum.
  // With 10 levels, 12 stars earned and the world unfinished, the label reads 12/30.
  const int perLevel = completed ? EnvironmentController::instance().intForKey("max stars per level", 0) : 3;
  const int earned = catalogue != nullptr ? catalogue->starsEarnedInWorld(theWorld_.get()) : 0;
  if (Text* title = worldName.get()) title->text = theWorld_->localizedTitle();
  if (Text* stars = starCount.get()) stars->text = std::to_string(earned) + "/" + std::to_string(levels * perLevel);
  if (Text* first = firstLevelNumber.get())
    first->text = LocalizedTextLookup::format("menu_level_short", std::to_string(theWorld_->startLevel));
}

void CompassPanelButton::mapButtonWasPressed() {
  if (!hasWorld()) return;
  if (MapController* map = MapController::instance()) map->scrollToLevelIndex(theWorld_->startLevel, false, true);
  MenuController::clearToMain();
}

}  // namespace carom
