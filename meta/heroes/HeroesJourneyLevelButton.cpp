/*
 * Fills one level button with its number, marker and stars, and leads from a press to the level's
 * detail panel. configure sets the number first and then calls updateDisplay, which reads it. The
 * buttons share the single close button's handler: updating a button claims it, and pressing or
 * closing gives it up before another screen is shown.
 */
#include "meta/heroes/HeroesJourneyLevelButton.h"

#include <string>

#include "levels/catalogue/LevelController.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/map/MapController.h"
#include "meta/map/StarController.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

std::optional<std::string> mapShown() {
  const MapController* map = MapController::instance();
  return map ? map->currentMapSectionMapID() : std::nullopt;
}

void setCloseHandler(std::function<void()> handler) {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = std::move(handler);
}

}  // namespace

void HeroesJourneyLevelButton::configure(int theLevelNumber, bool isHeroModeUnlocked) {
  levelNumber = theLevelNumber;
  if (Text* label = levelNumberLabel.get()) label->text = std::to_string(levelNumber);
  LevelController* levels = LevelController::instance();
  const std::optional<std::string> map = mapShown();
  setActive(docLevelIndicator, levels && levels->isDocBlockInLevel(levelNumber, std::nullopt, map));
  updateDisplay(isHeroModeUnlocked);
}

void HeroesJourneyLevelButton::updateDisplay(bool isHeroModeUnlocked) {
  LevelController* levels = LevelController::instance();
  const std::optional<std::string> map = mapShown();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    StarController* star = stars[i].get();
    if (star == nullptr) continue;
    // The ordinary stars and the hero star are alternatives, so the one flag hides one kind and
    // shows the other.
    star->gameObject()->setActive(!isHeroModeUnlocked);
    // Star numbers start at 1, so index 0 asks for star 1 and index 2 for star 3. With no level
    // controller each star shows empty.
    star->show(levels && levels->starForLevel(levelNumber, map, static_cast<int>(i) + 1));
  }
  if (StarController* hero = heroStar.get()) {
    hero->gameObject()->setActive(isHeroModeUnlocked);
    hero->show(false);
  }
  // The handler is one shared slot, so the button updated last holds it. It keeps a Ref, and does
  // nothing once that no longer yields a button.
  setCloseHandler([self = Ref<HeroesJourneyLevelButton>(this)] {
    if (HeroesJourneyLevelButton* button = self.get()) button->closeButton();
  });
}

void HeroesJourneyLevelButton::levelButtonWasPressed() {
  // Emptied before the detail panel is shown, since doing it afterwards could wipe a handler set
  // by that panel.
  setCloseHandler({});
  if (HeroesJourneyController* journey = HeroesJourneyController::instance())
    journey->startPlayingLevelFromHeroesJourney(levelNumber);
  MenuController::showUI("LevelDetailPanel",
                         LevelDetailContext{.levelNumber = levelNumber, .levelRevision = std::string(), .map = "main"});
  PlayfieldSound::current().playSoundEvent("UI_Button_Press_MapLevel");
}

void HeroesJourneyLevelButton::closeButton() {
  setCloseHandler({});
  MenuController::clearToMain();
}

}  // namespace carom
