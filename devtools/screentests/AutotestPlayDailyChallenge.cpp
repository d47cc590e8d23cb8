/*
 * Drives the game through one daily challenge, a single action per processNextStep call. Flags
 * carry the phase from call to call: first the game state is set, then the challenge is reset,
 * then it is played by whatever panel is showing. A phase method that returns false found nothing
 * to do, and the step then tries to get back to the map. The run ends when a chest is claimed
 * after a win, or when the bot is lost.
 */
#include "devtools/screentests/AutotestPlayDailyChallenge.h"

#include "devtools/bot/AutotestController.h"
#include "devtools/cheats/FreeStuffButton.h"
#include "devtools/script/AutotestGetBackToMap.h"
#include "devtools/script/AutotestScriptController.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;
using namespace ScreenTestSteps;

constexpr int kDailyTestCoins = 3000;
constexpr int kLowestStartLevel = 50;
constexpr int kHighestStartLevel = 149;
constexpr const char* kInfoPanel = "DailyChallengeInfoPanel";

}  // namespace

// Clearing the phase flags together makes the next step begin again with setting the level state.
void AutotestPlayDailyChallenge::resetTest() {
  testComplete_ = stateHasBeenSet_ = dailyHasBeenReset_ = levelHasBeenWon_ = false;
  boosts_.fillWithUnlockedBoosts();
}

void AutotestPlayDailyChallenge::processNextStep() {
  if (!stateHasBeenSet_) {
    Runner::setTheStateToLevel(wholeNumberFrom(kLowestStartLevel, kHighestStartLevel), kDailyTestCoins);
    stateHasBeenSet_ = true;
    return;
  }
  if (!dailyHasBeenReset_) {
    if (resetDaily()) return;
  } else if (playStep()) {
    return;
  }
  // A try is used up when neither the phase nor the way back to the map could act; the test fails
  // once the count reaches 0.
  if (AutotestGetBackToMap::getBackToMap(kName)) return;
  if (--mapTries_ <= 0) failTest();
}

// Takes at least two steps: one on the map to open the options, one in the options to reset. Other
// screens return false, which sends the bot towards the map.
bool AutotestPlayDailyChallenge::resetDaily() {
  if (Runner::isOnRightPanel("mapPanel")) return tryOn("MapPanel", "[Options]");
  if (!Runner::isOnRightPanel("OptionsMenu")) return false;
  FreeStuffButton::resetDaily();
  // Set before the menu is closed, and the result of closing is dropped: the next step goes to
  // playStep either way.
  dailyHasBeenReset_ = true;
  (void)tryOn("OptionsMenu", "[CloseButton]");
  return true;
}

// The order of the checks is the priority of the actions, and a true result keeps processNextStep
// from heading for the map.
bool AutotestPlayDailyChallenge::playStep() {
  if (Runner::isOnRightPanel("mapPanel")) {
    // Reaching the map proves the bot is not lost, so it gets its full number of tries back.
    mapTries_ = kMapTries;
    // The challenge is played from the events list, behind the bottom bar's events button.
    if (!tryOn("MapPanel", "[Events]")) failTest();
    return true;
  }
  // As long as more boosts are wanted the step ends here, so the play button below is not pressed
  // until the choice is finished.
  if (Runner::isOnRightPanel(kInfoPanel) && boosts_.wantsMore()) {
    boosts_.chooseBoost(kInfoPanel);
    return true;
  }
  if (tryOn(kInfoPanel, "[PlayButton]")) return true;
  if (Runner::isOnRightPanel("RefillPanel")) {
    (void)payForRefill();
    return true;
  }
  if (tryOn("RefillAwardPanel", "[OK]") || tryOn("LocalNotificationPermission", "[LaterButton]") ||
      tryOn("PlayfieldHighlightPanel", "Continue") || tryOn("GameViewDelegate", "Autoplay til panel Change") ||
      tryOn("InteractionPanel", "pickInteractionPoint") || tryOn("pausePanel", "[Resume]")) {
    return true;
  }
  // The coin is tossed only on this panel. One side tries to continue, the other falls through to
  // "[NoThanks]" below, so repeated runs cover both ways.
  if (Runner::isOnRightPanel("ContinuePanel") && coinFlip()) {
    (void)tryOn("ContinuePanel", "[Continue]");
    return true;
  }
  if (tryOn("ContinuePanel", "[NoThanks]") || tryOn("EventsListPanel", "[PlayDailyChallengeButton]")) return true;
  if (leaveSuccessScreen() || leaveFailScreen() || tryOn("GameOverSkipSequence", "wait...")) return true;
  if (Runner::isOnRightPanel("InterstitialPresentationPanel")) {
    (void)handleInterstitial(adWait_);
    return true;
  }
  if (tryOn("LocalAdvert", "[CloseButton]")) return true;
  if (Runner::isOnRightPanel("ChestOpenPanel")) {
    handleChest();
    return true;
  }
  if (tryOn("ClaimPowerupPanel", "[Claim]")) return true;
  // A purchase that does not go through lets the step fall on to the last two attempts.
  if (Runner::isOnRightPanel("BuyPowerupPanel") && buyPowerup()) return true;
  return Runner::tryButtonOnPanel("MiniShopPanel", "CloseButton", kStepSeconds) ||
         Runner::attemptActionOnAnyPanel("wait...");
}

// The coin offer is tried first and leaves the win unrecorded. Only a successful "[Continue]" sets
// the flag that handleChest needs to finish the test.
bool AutotestPlayDailyChallenge::leaveSuccessScreen() {
  if (!Runner::isOnRightPanel("GameSuccessPanel")) return false;
  AutotestController* bot = findObjectOfType<AutotestController>();
  if (bot != nullptr && bot->tapOnAdOffers && bot->getButton("EarnCoinsOffer", false) != nullptr &&
      tryOn("GameSuccessPanel", "[EarnCoinsOffer]")) {
    return true;
  }
  if (!tryOn("GameSuccessPanel", "[Continue]")) return false;
  levelHasBeenWon_ = true;
  return true;
}

bool AutotestPlayDailyChallenge::leaveFailScreen() {
  if (!Runner::isOnRightPanel("GameFailPanel")) return false;
  return coinFlip() ? tryOn("GameFailPanel", "[Map]") : tryOn("GameFailPanel", "[TryAgain]");
}

void AutotestPlayDailyChallenge::handleChest() {
  // A chest claimed before the win does not end the test. The qualifier is needed because this
  // method's own name hides the shared function.
  if (ScreenTestSteps::handleChest(chestWait_) == ChestTouch::claimed && levelHasBeenWon_) testComplete_ = true;
}

void AutotestPlayDailyChallenge::failTest() {
  gotLost(std::string("[") + kName +
          "] trying to play daily challenge, got lost in the UI panel:" + Runner::currentPanelName());
  // A lost run counts as complete too, so testIsComplete returns true and the failure shows only
  // in the gotLost message.
  testComplete_ = true;
}

}  // namespace carom
