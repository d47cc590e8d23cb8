#include "app/flow/DailyLinks.h"

#include <memory>

#include "app/flow/EventLinks.h"
#include "app/flow/InstalledServices.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "screens/dailies/DailyScreensBuilder.h"
#include "screens/dailies/DailySeededLeaderboardDisplay.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/progress/ProgressPanelNeighbours.h"
#include "services/backend/GameSparksController.h"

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

// The progress panel's leaderboards: the daily seeded block, built into the panel's place for it
// the first time it is asked for, and the backend's highest-level board. The stickers keep their
// neutral answers.
class ProgressLeaderboards : public ProgressPanelNeighbours {
 public:
  bool canShowDailySeeded() override { return DailyEvents::canShowDailySeeded(); }

  void updateDailyLeaderboardDisplay(Done done) override {
    ProgressPanel* panel = findObjectOfType<ProgressPanel>();
    GameObject* place = panel ? panel->dailyLeaderboardDisplay.get() : nullptr;
    if (place == nullptr) {
      if (done) done();
      return;
    }
    DailySeededLeaderboardDisplay* block = place->getComponentInChildren<DailySeededLeaderboardDisplay>(true);
    if (block == nullptr) block = DailyScreensBuilder::leaderboardBlock(place->transform());
    block->updateDailyLeaderboardDisplay(std::move(done));
    // The block decides at once whether it shows; the page's column keeps room for it only then.
    const float height = block->gameObject()->activeSelf() ? kBlockHeight : 0.0f;
    if (auto* element = place->getComponent<LayoutElement>()) element->preferredHeight = height;
    if (auto* rect = place->getComponent<RectTransform>()) rect->sizeDelta = {rect->sizeDelta.x, height};
  }

  void tryGetHighLevels(const std::string& map, int count, HighLevels answer) override {
    GameSparksController::TryGetHighLevels(map, count, [answer](std::vector<GameSparksScoreEntry> entries) {
      std::vector<HighLevelEntry> rows;
      for (const GameSparksScoreEntry& entry : entries) {
        rows.push_back({.rank = entry.Rank, .level = entry.Score, .isMe = entry.IsMe, .name = entry.UserName});
      }
      if (answer) answer(std::move(rows));
    });
  }

 private:
  // The block's card and a margin.
  static constexpr float kBlockHeight = 780.0f;
};

}  // namespace

void DailyLinks::installOn(InstalledServices& services) {
  services.install<ScreenNeighbours>(std::make_unique<EventLevelScreens>());
  services.install<ProgressPanelNeighbours>(std::make_unique<ProgressLeaderboards>());
}

}  // namespace carom
