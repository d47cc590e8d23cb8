#include "app/flow/GamePostLevelPrompts.h"

#include <memory>
#include <optional>

#include "app/flow/InstalledServices.h"
#include "economy/rewards/ChestReveal.h"
#include "meta/map/MapController.h"
#include "services/prompts/RateMeController.h"

namespace carom {

void GamePostLevelPrompts::installOn(InstalledServices& services) {
  services.install<PostLevelPrompts>(std::make_unique<GamePostLevelPrompts>());
  services.install<RateMeReward>(std::make_unique<ChestRateMeReward>());
}

bool GamePostLevelPrompts::canShowRatePanelAfterLevelWin(int levelNumber) {
  askedLevel_ = levelNumber;
  RateMeController* rateMe = RateMeController::instance();
  if (rateMe == nullptr) return false;
  const MapController* map = MapController::instance();
  const std::optional<std::string> shown = map ? map->mapID() : std::nullopt;
  return rateMe->canShowRatePanelAfterLevelWin(levelNumber, shown ? std::optional<std::string_view>(*shown) : std::nullopt);
}

void GamePostLevelPrompts::showRateMe() {
  if (RateMeController* rateMe = RateMeController::instance()) rateMe->showRateMe(askedLevel_);
}

void ChestRateMeReward::grant(const std::string& reward, const std::string& source) {
  ChestReveal::current().showChestOpen({reward}, source, BoxType::standard, nullptr);
}

}  // namespace carom
