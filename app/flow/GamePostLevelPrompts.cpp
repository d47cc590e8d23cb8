/*
 * Connects the prompts that follow a level to the controllers that carry them out. installOn()
 * registers the prompts together with the rating reward and the reminders' data source. The calls
 * are mostly plain forwards that do nothing when their controller is missing, but the rating
 * prompt works in two steps: the question stores the level, and showRateMe() uses it later.
 */
#include "app/flow/GamePostLevelPrompts.h"

#include <memory>
#include <optional>

#include "app/flow/GameNotificationNeighbours.h"
#include "app/flow/InstalledServices.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/rewards/ChestReveal.h"
#include "meta/events/DailyEvents.h"
#include "meta/map/MapController.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/prompts/RateMeController.h"
#include "services/sharing/HighScorePanel.h"
#include "services/sharing/ShareController.h"

namespace carom {

void GamePostLevelPrompts::installOn(InstalledServices& services) {
  services.install<PostLevelPrompts>(std::make_unique<GamePostLevelPrompts>());
  services.install<RateMeReward>(std::make_unique<ChestRateMeReward>());
  services.install<NotificationNeighbours>(std::make_unique<GameNotificationNeighbours>());
}

void GamePostLevelPrompts::tryShowPermissionPanel(Action completion) {
  // The completion has to run even without a reminder controller, or a caller waiting on it would
  // never go on; with one, the callback is handed over.
  if (LocalNotificationController* reminders = LocalNotificationController::instance()) {
    reminders->tryShowPermissionPanel(std::move(completion));
  } else if (completion) {
    completion();
  }
}

bool GamePostLevelPrompts::canShowRatePanelAfterLevelWin(int levelNumber) {
  // Stored before any early return, so the last level asked about is remembered even when the
  // answer is no.
  askedLevel_ = levelNumber;
  RateMeController* rateMe = RateMeController::instance();
  if (rateMe == nullptr) return false;
  const MapController* map = MapController::instance();
  const std::optional<std::string> shown = map ? map->mapID() : std::nullopt;
  // The view points into the string held by shown, which has to stay alive during the call.
  // Without a map or a map id, an empty optional is passed.
  return rateMe->canShowRatePanelAfterLevelWin(levelNumber, shown ? std::optional<std::string_view>(*shown) : std::nullopt);
}

void GamePostLevelPrompts::tryActivateSpecialWumbleBallOffer() {
  if (SpecialOfferController* offers = SpecialOfferController::instance()) offers->tryActivateSpecialWumbleBallOffer();
}

void GamePostLevelPrompts::awardDailyChallengeLoot(Action completion) {
  DailyEvents::awardDailyChallengeLoot(std::move(completion));
}

void GamePostLevelPrompts::showRateMe() {
  // Takes its level from the latest canShowRatePanelAfterLevelWin() call, so that question has to
  // come first.
  if (RateMeController* rateMe = RateMeController::instance()) rateMe->showRateMe(askedLevel_);
}

void ChestRateMeReward::grant(const std::string& reward, const std::string& source) {
  // The reward goes in as a list of one, with no callback for when the chest is done.
  ChestReveal::current().showChestOpen({reward}, source, BoxType::standard, nullptr);
}

bool GamePostLevelPrompts::shareIsSupported() { return ShareController::IsSupportedPlatform(); }

void GamePostLevelPrompts::showHighScoreShare(int score, int levelNumber) {
  HighScorePanel::showHighScoreShare(score, levelNumber, nullptr);
}

}  // namespace carom
