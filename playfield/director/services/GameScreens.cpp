/*
 * Gives the screen calls their default bodies, in two groups. Display calls pass the shared name
 * to standingIn and drop their arguments, while the result screens go to ResultPanels::open under
 * a fixed panel name, with any data in a context. Callbacks must not get lost on the way: the
 * objective animation finishes at once, and a continue offer that does not open runs its declined
 * action.
 */
#include "playfield/director/services/GameScreens.h"

#include <string>
#include <utility>

#include "playfield/director/services/ResultPanelContexts.h"
#include "playfield/director/services/ResultPanels.h"

namespace carom {
namespace {

constexpr const char* kGameScreensName = "GameScreens";

}  // namespace

void GameScreens::ballCountPop() { standingIn(kGameScreensName); }
void GameScreens::showPickupNote(BlockTreasureType, Vector3) { standingIn(kGameScreensName); }
void GameScreens::setLevelNumber(int, const std::string&, const std::string&) { standingIn(kGameScreensName); }
void GameScreens::enableBottomButtons(bool) { standingIn(kGameScreensName); }
void GameScreens::showGameButtons(bool) { standingIn(kGameScreensName); }
void GameScreens::setPauseInteractiveState(bool) { standingIn(kGameScreensName); }

// With no animation to wait for, complete runs before this call returns, so the caller must have
// its state ready beforehand. An empty function is skipped, since calling one would throw.
void GameScreens::playObjectiveCompleteAnimation(Action complete) {
  standingIn(kGameScreensName);
  if (complete) complete();
}

void GameScreens::resetCompletionAnimator() { standingIn(kGameScreensName); }
void GameScreens::setClearMessageColorWithKey(std::string_view) { standingIn(kGameScreensName); }
void GameScreens::showClearMessage(const std::string&, const std::string&) { standingIn(kGameScreensName); }
void GameScreens::showRandomClearMessage(const std::string&, const std::string&) { standingIn(kGameScreensName); }
void GameScreens::cleanupClearMessage() { standingIn(kGameScreensName); }
void GameScreens::moveMagnetIn(float) { standingIn(kGameScreensName); }
void GameScreens::moveMagnetOut(float) { standingIn(kGameScreensName); }
void GameScreens::moveGameButtonsIn(float) { standingIn(kGameScreensName); }
void GameScreens::moveGameButtonsOut(float) { standingIn(kGameScreensName); }
void GameScreens::slideBottomBarHolder(bool) { standingIn(kGameScreensName); }
void GameScreens::bottomButtonWasPressed() { standingIn(kGameScreensName); }

// The panel is always tried first, and declined is looked at only when open reports failure. A
// cost of 50 on the last continue travels as {50, true}; if that opens, declined is not run here,
// and the context does not carry it.
void GameScreens::showContinuePanel(int continueCost, bool isLastContinue, Action declined) {
  const ContinuePanelContext context{.continueCost = continueCost, .isLastContinue = isLastContinue};
  if (!ResultPanels::open("ContinuePanel", context) && declined) declined();
}

void GameScreens::showGameOver() { ResultPanels::open("GameFailPanel"); }

// Only the daily panel receives showScore. With dailySeeded false the flag is dropped, so (false,
// true) and (false, false) both open the same plain success panel.
void GameScreens::showGameSuccess(bool dailySeeded, bool showScore) {
  if (dailySeeded) {
    ResultPanels::open("DailySeededSuccessPanel", showScore);
    return;
  }
  ResultPanels::open("GameSuccessPanel");
}

// The action is moved into the context for the panel to run; nothing here calls it.
void GameScreens::showGameOverSkipReceiver(Action skipAction) {
  ResultPanels::open("GameOverSkipSequence", GameOverSkipContext{.skipWasPressedAction = std::move(skipAction)});
}

}  // namespace carom
