/*
 * Drives main-map levels one step per call, deciding what to do from the panel that shows. The
 * first call may set the player's state; after that the map leads to chooseLevel, other panels to
 * playStep, and whatever playStep cannot handle to recover. chooseLevel records the highest
 * unlocked level and draws the boosts that playStep spends on the level screen. The test ends by
 * passing its last level or by reporting that it got lost.
 */
#include "devtools/screentests/AutotestPlayHighestLevel.h"

#include <fmt/format.h>

#include <algorithm>

#include "devtools/bot/AutotestController.h"
#include "devtools/script/AutotestGetBackToMap.h"
#include "devtools/script/AutotestScriptController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;
using namespace ScreenTestSteps;

constexpr int kLevelTestCoins = 3000;
// Boosts are picked on the level screen only from this level on.
constexpr int kBoostsAfterLevel = 10;

}  // namespace

void AutotestPlayHighestLevel::resetTest() {
  testComplete_ = false;
  stateHasBeenSet_ = levelToStart_ <= 0;
  // Resolved once: a result of 0 or more is kept by later resets, even if more levels have been
  // unlocked by then.
  if (levelToEnd_ < 0) {
    LevelController* levels = findObjectOfType<LevelController>();
    levelToEnd_ = levels ? levels->highestLevelUnlocked() : 0;
  }
  boosts_.empty();
}

std::string AutotestPlayHighestLevel::testStatus() { return fmt::format("L{} Try:{}", thisLevel_, triesThisLevel_); }

std::optional<double> AutotestPlayHighestLevel::timeLimit() const {
  // Without a last level the test plays on; the runner's own limit ends it.
  if (levelToEnd_ <= 0) return std::nullopt;
  const int first = levelToStart_ > 0 ? levelToStart_ : levelToEnd_;
  // Levels 10 to 15 give 6 times 600, or 3600 seconds. Without a first level both ends are the
  // same, which gives 600.
  return kSecondsPerLevel * std::max(1, levelToEnd_ - first + 1);
}

void AutotestPlayHighestLevel::processNextStep() {
  if (!stateHasBeenSet_) {
    Runner::setTheStateToLevel(levelToStart_, kLevelTestCoins);
    stateHasBeenSet_ = true;
    return;
  }
  if (Runner::isOnRightPanel("mapPanel")) {
    mapTries_ = kMapTries;
    chooseLevel();
    return;
  }
  if (playStep()) return;
  recover();
}

bool AutotestPlayHighestLevel::playStep() {
  // Must come before passLevelScreens, which would press Play on this same panel and leave the
  // boosts unpicked.
  if (highLevel_ > kBoostsAfterLevel && Runner::isOnRightPanel("LevelDetailPanel") && boosts_.wantsMore()) {
    boosts_.chooseBoost("LevelDetailPanel");
    return true;
  }
  if (leaveSuccessScreen() || tryOn("EventsListPanel", "[CloseButton]") || tryOn("LocalAdvert", "[CloseButton]"))
    return true;
  if (Runner::isOnRightPanel("InterstitialPresentationPanel")) {
    (void)handleInterstitial(adWait_);
    return true;
  }
  return passLevelScreens(chestWait_) || Runner::attemptActionOnAnyPanel("wait...");
}

bool AutotestPlayHighestLevel::leaveSuccessScreen() {
  if (!Runner::isOnRightPanel("GameSuccessPanel")) return false;
  AutotestController* bot = findObjectOfType<AutotestController>();
  if (bot != nullptr && bot->tapOnAdOffers && bot->getButton("EarnCoinsOffer", false) != nullptr &&
      tryOn("GameSuccessPanel", "[EarnCoinsOffer]")) {
    return true;
  }
  return tryOn("GameSuccessPanel", "[Continue]");
}

void AutotestPlayHighestLevel::recover() {
  if (AutotestGetBackToMap::getBackToMap(kName)) return;
  // The count is refilled only on the map, so with 5 tries the fifth failure since the last map
  // visit ends the test, even if other steps succeeded in between.
  if (--mapTries_ > 0) return;
  gotLost(fmt::format("[{}] trying to play level {}, got lost in the UI panel:{}", kName, highLevel_,
                      Runner::currentPanelName()));
  testComplete_ = true;
}

void AutotestPlayHighestLevel::chooseLevel() {
  LevelController* levels = findObjectOfType<LevelController>();
  MapController* map = findObjectOfType<MapController>();
  if (levels == nullptr || map == nullptr) return;
  highLevel_ = levels->highestLevelUnlocked();
  if (levelToEnd_ > 0 && levelToEnd_ < highLevel_) {
    testComplete_ = true;
    return;
  }
  if (map->buttonForHighestUnlockedLevel() == nullptr) {
    map->scrollToLevelIndex(highLevel_, false, false);
    return;
  }
  // Starting from 2, two steps pass here and the third goes on to press.
  if (waitTurns_ > 0) {
    --waitTurns_;
    return;
  }
  waitTurns_ = kScreenWaits;
  boosts_.fillWithUnlockedBoosts();
  if (tryOn("MapPanel", LevelButton::objectName(highLevel_))) {
    if (highLevel_ != thisLevel_) {
      triesThisLevel_ = 0;
      thisLevel_ = highLevel_;
    }
    return;
  }
  // For level 8 this tries MapChest-[7] and then MapNarrative-[7], so that what follows the level
  // before is dealt with before giving up.
  const std::string before = std::to_string(highLevel_ - 1);
  if (tryOn("MapPanel", "MapChest-[" + before + "]") || tryOn("MapPanel", "MapNarrative-[" + before + "]")) return;
  gotLost(fmt::format("[{}] trying to play level {}, but cant seem to press the button!", kName, highLevel_));
  testComplete_ = true;
}

}  // namespace carom
