/*
 * Picks one of two texts as the panel moves in, by whether the journey is open, and has the play
 * button record the callout as seen before it shows the journey.
 */
#include "meta/heroes/HeroesJourneyInfoPanel.h"

#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/core/GameObject.h"

namespace carom {

void HeroesJourneyInfoPanel::panelWillMoveIn() { updatePanelState(HeroesJourneyController::isHeroesJourneyOpen()); }

void HeroesJourneyInfoPanel::updatePanelState(bool isCallout) {
  setActive(calloutInfoPanel, isCallout);
  setActive(notOpenInfoPanel, !isCallout);
}

void HeroesJourneyInfoPanel::playModeButtonWasPressed() {
  HeroesJourneyController::modeCalloutHasBeenViewed();
  HeroesJourneyPanel::ShowPanel();
}

}  // namespace carom
