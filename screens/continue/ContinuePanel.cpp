/*
 * Offers to play on in exchange for coins, or for the coins held plus a video, and tells the
 * director to continue once paid. The context sets the price and header, panelWillMoveIn refreshes
 * the objective and chooses a button, and both ways of paying end in continueAfterPayment. When
 * coins fall short, a retry is stored in returnFromShopAction and run by panelWillReShow. The
 * close action is installed when the panel shows and cleared on leaving, and it leads to
 * cancelWasPressed.
 */
#include "screens/continue/ContinuePanel.h"

#include <string>

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/adverts/Adverts.h"
#include "screens/neighbours/CloseAction.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

int coinsHeld() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  return director ? director->coinCount() : 0;
}

}  // namespace

void ContinuePanel::showContinuePanel(int continueCost, bool isLastContinue) {
  MenuController::showUI(kPanelName, Context{.continueCost = continueCost, .isLastContinue = isLastContinue});
}

void ContinuePanel::setPanelContext(const std::any& context) {
  const Context* offer = contextAs<Context>(context);
  if (offer == nullptr) return;
  continueCost = offer->continueCost;
  const bool last = offer->isLastContinue;
  if (Text* header = continueHeader.get()) header->text = LocalizedTextLookup::stringForKey(last ? "continue_title" : "menu_continue");
  if (Text* cost = continueCostText.get()) cost->text = std::to_string(continueCost);
}

void ContinuePanel::installCloseAction() {
  const Ref<ContinuePanel> self(this);
  CloseAction::install([self] {
    if (ContinuePanel* panel = self.get()) panel->cancelWasPressed();
  });
}

void ContinuePanel::panelWillMoveIn() {
  installCloseAction();
  // A retry left from an earlier showing must not spend coins on this one.
  returnFromShopAction = nullptr;
  if (!actualContinueButton) {
    // Looked up once and kept, since the recipe fills only continueButton.
    if (GameObject* button = continueButton.get()) actualContinueButton = Ref<Button>(button->getComponent<Button>());
  }
  if (ContinueObjectiveDisplay* objective = objectiveDisplay.get()) {
    objective->updateDisplay();
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    KDebug::LogPurple("[ContinuePanel] current objective completion on level " +
                      std::to_string(director ? director->levelNumber() : 0) + ": " + objective->labelText());
    objective->forceFillBarToFillAmount();
  }
  determineWhichContinueButtonToShow();
}

void ContinuePanel::determineWhichContinueButtonToShow() {
  const int coins = coinsHeld();
  EnvironmentController& environment = EnvironmentController::instance();
  // All the conditions must hold. With a cost of 900, 850 coins and a maximum difference of 100,
  // the gap of 50 passes; with 700 coins the gap of 200 fails. The default of -1 rejects every
  // gap, since coins below the cost leave a gap of at least 1.
  const bool withAd = environment.boolForKey("continue with coins plus ad when not enough coins", false) &&
                      Adverts::current().adPlacementIsAvailable(Adverts::kContinueWithAd) && coins < continueCost &&
                      environment.intForKey("max coin difference for continue with coin plus ad", -1) >=
                          continueCost - coins;
  if (withAd) {
    if (Text* text = continueWithAdCostText.get()) text->text = std::to_string(coins) + " +";
  }
  if (GameObject* button = continueButton.get()) button->setActive(!withAd);
  if (GameObject* button = continueWithAdButton.get()) button->setActive(withAd);
  // Short of coins the button still works where purchases are on, because pressing it opens the
  // mini shop.
  if (Button* button = actualContinueButton.get())
    button->interactable = coins >= continueCost || EconomyController::areIAPsEnabled();
}

void ContinuePanel::continueWasPressed() {
  if (tryBuyContinue()) return;
  MenuController::showUI("MiniShopPanel");
  // A retry that fails leaves this action in place, so the next re-show tries again.
  returnFromShopAction = [this] { tryBuyContinue(); };
}

bool ContinuePanel::tryBuyContinue() {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr || !director->wallet().useCoins(continueCost)) return false;
  continueAfterPayment();
  return true;
}

void ContinuePanel::continueAfterPayment() {
  returnFromShopAction = nullptr;
  // Cleared before the panel is popped, so leaving this way does not count as a cancel.
  CloseAction::clear();
  MenuController::popUI();
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->continueGame();
}

void ContinuePanel::panelWillReShow() {
  installCloseAction();
  determineWhichContinueButtonToShow();
  if (returnFromShopAction) {
    // Runs a copy, because a successful purchase empties returnFromShopAction and would destroy
    // the function while it is running.
    const std::function<void()> retry = returnFromShopAction;
    retry();
  }
}

void ContinuePanel::continueWithAdWasPressed() {
  const Ref<ContinuePanel> self(this);
  Adverts::current().showVideoAdWithWait(Adverts::kContinueWithAd, nullptr, [self](int) {
    ContinuePanel* panel = self.get();
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    if (panel == nullptr || director == nullptr) return;
    // Coins are taken only after the payout, and the amount is read now, so it is all that is held
    // at that moment.
    director->wallet().useCoins(director->coinCount());
    panel->continueAfterPayment();
    if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
      analytics->logEventPostAdAction(true, Adverts::kContinueWithAd);
  });
}

void ContinuePanel::cancelWasPressed() {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->levelWasNotContinued();
}

void ContinuePanel::panelWillMoveOut() {
  CloseAction::clear();
  returnFromShopAction = nullptr;
}

}  // namespace carom
