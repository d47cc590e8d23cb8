/*
 * Draws a level's map button from the catalogue's current answers for the map section being shown.
 * updateDisplay decides between the locked and unlocked look, then adds at most one marker, while
 * a press goes to LevelStartGate. setLevelNumber writes the texts and names but does not redraw
 * the state, so updateDisplay has to follow it.
 */
#include "meta/map/LevelButton.h"

#include "levels/catalogue/LevelController.h"
#include "meta/map/MapController.h"
#include "meta/map/LevelStartGate.h"
#include "meta/map/StarController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {
namespace {

// Empty when there is no map controller or it reports no map; callers pass that on or turn it into
// an empty map name.
std::optional<std::string> shownMapID() {
  MapController* map = MapController::instance();
  return map ? map->currentMapSectionMapID() : std::nullopt;
}

}  // namespace

void LevelButton::updateDisplay() {
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return;
  // World and button are looked up on the first refresh and kept for later ones.
  if (!world_) world_ = catalogue->worldForLevelNumber(levelNumber);
  if (!theButton) theButton = Ref<Button>(gameObject()->getComponentInChildren<Button>(true));
  const auto map = shownMapID();
  const bool unlocked = catalogue->levelIsUnlocked(levelNumber, map);
  if (unlocked) {
    showUnlockedLevel();
  } else {
    showLockedLevel();
  }
  showLevelNumber(unlocked);
  // Both markers are switched off before either is chosen, so none is left over from the last
  // refresh. A doc block wins: its early return leaves the hard marker off even on a hard level.
  if (GameObject* hard = hardLevelIndicator.get()) hard->setActive(false);
  if (GameObject* doc = docLevelIndicator.get()) {
    doc->setActive(false);
    if (catalogue->isDocBlockInLevel(levelNumber, std::nullopt, map)) {
      doc->setActive(true);
      return;
    }
  }
  if (GameObject* hard = hardLevelIndicator.get()) {
    const std::string id = LevelMeta::compoundLevelID(levelNumber, "", map.value_or(""));
    hard->setActive(catalogue->isLevelHard(id) && catalogue->enableSkullIconsOnHardLevels());
  }
}

void LevelButton::showUnlockedLevel() {
  if (Button* button = theButton.get()) button->gameObject()->setActive(true);
  if (GameObject* locked = levelButtonDisabled.get()) locked->setActive(false);
  LevelController* catalogue = LevelController::instance();
  const auto map = shownMapID();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (StarController* star = stars[i].get()) {
      // Star numbers start at 1 while the list starts at 0. Each star is asked for separately, so
      // a gap between earned stars would show as one.
      star->show(catalogue != nullptr && catalogue->starForLevel(levelNumber, map, static_cast<int>(i) + 1));
    }
  }
}

void LevelButton::showLockedLevel() {
  if (Button* button = theButton.get()) button->gameObject()->setActive(false);
  if (GameObject* locked = levelButtonDisabled.get()) locked->setActive(true);
  setStarCount(0);
}

void LevelButton::showLevelNumber(bool isUnlocked) {
  if (Text* label = levelNumberLabel.get()) label->gameObject()->setActive(isUnlocked);
  if (Text* label = levelNumberLabelLocked.get()) label->gameObject()->setActive(!isUnlocked);
}

// Lights stars from the front: a count of 2 with three stars shows the first two, and 0 shows
// none.
void LevelButton::setStarCount(int count) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (StarController* star = stars[i].get()) star->show(static_cast<int>(i) < count);
  }
}

void LevelButton::disableStars() {
  for (const auto& star : stars) {
    if (StarController* controller = star.get()) controller->gameObject()->setActive(false);
  }
}

void LevelButton::setLevelNumber(int num) {
  levelNumber = num;
  const std::string number = std::to_string(num);
  if (Text* label = levelNumberLabel.get()) label->text = number;
  if (Text* label = levelNumberLabelLocked.get()) label->text = number;
  gameObject()->setName(objectName(num));
  // theButton may still be empty before the first updateDisplay; then just this object gets the
  // new name, such as "LevelButton-[12]".
  if (Button* button = theButton.get()) button->gameObject()->setName(objectName(num));
}

void LevelButton::levelButtonWasPressed() {
  LevelStartGate::current().levelButtonWasPressed(levelNumber);
  PlayfieldSound::current().playSoundEvent("UI_Button_Press_MapLevel");
}

}  // namespace carom
