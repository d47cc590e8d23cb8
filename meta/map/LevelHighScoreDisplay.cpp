/*
 * Fills in a level's score and stars and shows the object, or hides it if the score is zero or
 * less.
 */
#include "meta/map/LevelHighScoreDisplay.h"

#include "foundation/numbers/DoubleToString.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/MapController.h"
#include "meta/map/StarController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"

namespace carom {

void LevelHighScoreDisplay::UpdateDisplayForLevel(const LevelMeta& theLevel) {
  LevelController* catalogue = LevelController::instance();
  currentLevelScore = catalogue ? catalogue->scoreForLevel(theLevel) : -1;
  // A missing catalogue yields -1 and leaves here too, which is why the star loop can use
  // catalogue without a check.
  if (currentLevelScore <= 0) {
    gameObject()->setActive(false);
    return;
  }
  if (Text* label = scoreText.get()) {
    DoubleToString grouped;
    grouped.loadTuples(currentLevelScore);
    // Passing the full tuple count asks for all groups of the number, not a shortened form.
    label->text = grouped.numberForTuples(static_cast<int>(grouped.tuples().size()));
  }
  MapController* map = MapController::instance();
  const auto mapID = map ? map->mapID() : std::nullopt;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (StarController* star = stars[i].get())
      star->show(catalogue->starForLevel(theLevel.levelNumber, mapID, static_cast<int>(i) + 1));
  }
  gameObject()->setActive(true);
}

}  // namespace carom
