#include "app/flow/DailyLinks.h"

#include <memory>

#include "app/flow/EventLinks.h"
#include "app/flow/InstalledServices.h"
#include "meta/events/EventsController.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "screens/neighbours/ScreenNeighbours.h"

namespace carom {
namespace {

// The daily screens, a three-stage level's win or loss handed back to the event's screens, and the
// way back to the heroes journey after a level started there; the rest of the level screens' neighbours keep their neutral answers.
class EventLevelScreens : public ScreenNeighbours {
 public:
  void showDailySeededEvent() override { EventLinks::showDailySeededEvent(); }
  void showDailyChallengeEvent() override { EventLinks::showDailyChallengeEvent(); }
  void showThreeStageEvent() override {
    if (EventsController* events = EventsController::ifPresent()) events->showThreeStageEvent();
  }
  void showFailThreeStageEvent() override {
    if (EventsController* events = EventsController::ifPresent()) events->showFailThreeStageEvent();
  }
  bool isPlayingFromHeroesJourney() override {
    const HeroesJourneyController* journey = HeroesJourneyController::instance();
    return journey && journey->isPlayingFromHeroesJourney;
  }
  void showHeroesJourney() override { HeroesJourneyPanel::ShowPanel(); }
};

}  // namespace

void DailyLinks::installOn(InstalledServices& services) {
  services.install<ScreenNeighbours>(std::make_unique<EventLevelScreens>());
}

}  // namespace carom
