/*
 * Draws the map tab from the controller's answers and routes its button. The open and closed looks
 * are switched in opposite pairs, so one set shows at a time.
 */
#include "meta/heroes/HeroesJourneyMapSection.h"

#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyInfoPanel.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "ui/panels/MenuController.h"

namespace carom {

void HeroesJourneyMapSection::refresh() {
  setActive(heroesJourneyTabParent, HeroesJourneyController::isFeatureEnabled());
  const bool open = HeroesJourneyController::isHeroesJourneyOpen();
  if (Image* background = mapSectionBackground.get())
    background->sprite = open ? heroesJourneyActiveBackground : defaultBackground;
  setActive(buttonPlayIcon, open);
  setActive(heroesJourneyInfoParent, open);
  setActive(buttonQuestionIcon, !open);
  setActive(comingSoonTabParent, !open);
}

void HeroesJourneyMapSection::heroesJourneyMapButtonWasPressed() {
  // An open journey whose callout is unseen still goes to the info panel. Its play button sets the
  // flag, so the next press leads straight in.
  if (HeroesJourneyController::isHeroesJourneyOpen() && HeroesJourneyController::hasCalledOutHeroesJourney()) {
    HeroesJourneyPanel::ShowPanel();
  } else {
    MenuController::showUI(HeroesJourneyInfoPanel::kPanelName);
  }
}

}  // namespace carom
