#include "playfield/director/services/GameScreens.h"

#include <string>
#include <utility>

#include "playfield/director/services/ResultPanelContexts.h"
#include "playfield/director/services/ResultPanels.h"

namespace carom {
namespace {

constexpr const char* kName = "GameScreens";

}  // namespace

void GameScreens::ballCountPop() { standingIn(kName); }
void GameScreens::showPickupNote(BlockTreasureType, Vector3) { standingIn(kName); }
void GameScreens::setLevelNumber(int, const std::string&, const std::string&) { standingIn(kName); }
void GameScreens::enableBottomButtons(bool) { standingIn(kName); }
void GameScreens::showGameButtons(bool) { standingIn(kName); }
void GameScreens::setPauseInteractiveState(bool) { standingIn(kName); }

void GameScreens::playObjectiveCompleteAnimation(Action complete) {
  standingIn(kName);
  if (complete) complete();
}

void GameScreens::resetCompletionAnimator() { standingIn(kName); }
void GameScreens::setClearMessageColorWithKey(std::string_view) { standingIn(kName); }
void GameScreens::showClearMessage(const std::string&, const std::string&) { standingIn(kName); }
void GameScreens::showRandomClearMessage(const std::string&, const std::string&) { standingIn(kName); }
void GameScreens::cleanupClearMessage() { standingIn(kName); }
void GameScreens::moveMagnetIn(float) { standingIn(kName); }
void GameScreens::moveMagnetOut(float) { standingIn(kName); }
void GameScreens::moveGameButtonsIn(float) { standingIn(kName); }
void GameScreens::moveGameButtonsOut(float) { standingIn(kName); }
void GameScreens::slideBottomBarHolder(bool) { standingIn(kName); }
void GameScreens::bottomButtonWasPressed() { standingIn(kName); }

void GameScreens::showContinuePanel(int continueCost, bool isLastContinue, Action declined) {
  const ContinuePanelContext context{.continueCost = continueCost, .isLastContinue = isLastContinue};
  if (!ResultPanels::open("ContinuePanel", context) && declined) declined();
}

void GameScreens::showGameOver() { ResultPanels::open("GameFailPanel"); }

void GameScreens::showGameSuccess(bool dailySeeded, bool showScore) {
  if (dailySeeded) {
    ResultPanels::open("DailySeededSuccessPanel", showScore);
    return;
  }
  ResultPanels::open("GameSuccessPanel");
}

void GameScreens::showGameOverSkipReceiver(Action skipAction) {
  ResultPanels::open("GameOverSkipSequence", GameOverSkipContext{.skipWasPressedAction = std::move(skipAction)});
}

}  // namespace carom
