/*
 * Fills the journey row each time it is enabled, so stars won while it stays visible appear at its
 * next enabling.
 */
#include "meta/events/EventsListHeroesJourneyItem.h"

#include <string>

#include "levels/catalogue/LevelController.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/Text.h"
#include "platform/text/Utf8.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void EventsListHeroesJourneyItem::onEnable() {
  LevelController* levels = LevelController::instance();
  const int earned = levels ? levels->totalStarsEarned() : 0;
  // Three stars per level: 12 earned with 10 as the highest available level reads "12/30". Without
  // a level controller the label reads "0/3".
  const int offered = levels ? 3 * levels->highestAvailableLevel("main") : 3;
  if (Text* count = totalStarsCountLabel.get()) count->text = std::to_string(earned) + "/" + std::to_string(offered);
  if (Text* header = headerText.get())
    header->text = Utf8::upperCased(LocalizationController::stringForKey("heroes_journey_title").value_or(""));
}

void EventsListHeroesJourneyItem::heroesJourneyEventButtonWasPressed() { HeroesJourneyPanel::ShowPanel(); }

}  // namespace carom
