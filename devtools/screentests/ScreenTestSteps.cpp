/*
 * Holds the boost picking and the panel handling that the level tests share. A test fills a
 * BoostChoice before it opens a level, spends it on the level screen, and then lets
 * passLevelScreens try known panels in a fixed order until one acts. Waiting counters belong to
 * the calling test and are passed by reference, so they carry over from step to step.
 */
#include "devtools/screentests/ScreenTestSteps.h"

#include <algorithm>

#include "devtools/bot/AutotestController.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "playfield/powerups/BoostMeta.h"
#include "playfield/powerups/BoostType.h"
#include "playfield/powerups/PowerupController.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;

constexpr BoostType kLevelScreenBoosts[] = {BoostType::bounceVision, BoostType::canOfWumbles, BoostType::superWumble};

// An empty key means the boost has no data; both fill methods leave such keys out of the bag.
std::string boostKey(const PowerupController& powerups, BoostType type) {
  const BoostMeta* meta = powerups.boostWithType(type);
  return meta ? "[Boost " + meta->boostID + "]" : std::string();
}

}  // namespace

// Only the bag is replaced; the number still to pick stays as it was.
void BoostChoice::empty() { boostBag = ShuffleBag<std::string>(); }

void BoostChoice::fillWithUnlockedBoosts() {
  empty();
  if (const PowerupController* powerups = findObjectOfType<PowerupController>()) {
    for (BoostType type : kLevelScreenBoosts) {
      if (!powerups->isBoostUnlocked(type)) continue;
      if (std::string key = boostKey(*powerups, type); !key.empty()) boostBag.Add(std::move(key));
    }
  }
  const int size = static_cast<int>(boostBag.Count());
  // Three keys give 0, 1 or 2 picks, and a single key gives none. The check for an empty bag keeps
  // the upper bound from becoming -1, below the lower one.
  boostsToPick = size == 0 ? 0 : ScreenTestSteps::wholeNumberFrom(0, size - 1);
}

void BoostChoice::fillWithEveryBoost() {
  empty();
  const PowerupController* powerups = findObjectOfType<PowerupController>();
  if (powerups == nullptr) return;
  for (BoostType type : {BoostType::canOfWumbles, BoostType::bounceVision, BoostType::superWumble}) {
    if (std::string key = boostKey(*powerups, type); !key.empty()) boostBag.Add(std::move(key));
  }
}

void BoostChoice::chooseBoost(std::string_view panel) {
  // Counted before the attempt, so a failed press also uses up a pick and the test cannot stay on
  // this panel for good.
  --boostsToPick;
  (void)Runner::tryActionOnPanel(panel, boostBag.Next(), ScreenTestSteps::kStepSeconds);
}

namespace ScreenTestSteps {

bool coinFlip() { return PlatformRandom::value() > 0.5f; }

int wholeNumberFrom(int low, int high) {
  // For 5 to 14 there are 10 values: a draw of 0.37 gives 5 + 3 = 8. A draw of exactly 1 would
  // give 15, which the clamp brings back to 14.
  const int drawn = low + static_cast<int>(PlatformRandom::value() * static_cast<float>(high - low + 1));
  return std::clamp(drawn, low, high);
}

bool tryOn(std::string_view panel, std::string_view action) {
  return Runner::tryActionOnPanel(panel, action, kStepSeconds);
}

void gotLost(const std::string& failure) {
  // Without a runner the failure text is dropped and only the log line remains. Ending the test is
  // left to the caller.
  if (Runner* runner = Runner::instance()) runner->setTestError(failure);
  KDebug::LogYellow("DUNNO WHAT TO DO!");
}

bool handleInterstitial(int& adWait) {
  if (adWait > 0) {
    --adWait;
    return false;
  }
  // Reloaded before the press, so a failed one is followed by two more waiting steps.
  adWait = kScreenWaits;
  return Runner::tryActionOnPanel("InterstitialPresentationPanel", "[CloseButton]", kStepSeconds);
}

ChestTouch handleChest(int& chestWait) {
  if (chestWait > 0) {
    --chestWait;
    return ChestTouch::none;
  }
  chestWait = kScreenWaits;
  // The chest's task offers both of its buttons all along; they show one after the other.
  AutotestController* bot = findObjectOfType<AutotestController>();
  const auto showing = [bot](const char* button) { return bot != nullptr && bot->buttonIsShowing(button, true); };
  // A failed press on the open button does not end the step; the claim button still gets its
  // chance.
  if (showing("OpenButton") && Runner::tryActionOnPanel("ChestOpenPanel", "[OpenButton]", kStepSeconds))
    return ChestTouch::opened;
  if (showing("ClaimButton") && Runner::tryActionOnPanel("ChestOpenPanel", "[ClaimButton]", kStepSeconds))
    return ChestTouch::claimed;
  return ChestTouch::none;
}

bool payForRefill() {
  // Coins are given before each press, so the price can be met however little the player has left.
  Runner::giveCoins(kTopUpCoins);
  return Runner::tryActionOnPanel("RefillPanel", "[Refill]", kStepSeconds);
}

bool buyPowerup() {
  Runner::giveCoins(kTopUpCoins);
  return Runner::tryActionOnPanel("BuyPowerupPanel", "[Buy]", kStepSeconds);
}

bool passLevelScreens(int& chestWait) {
  // Play comes first, so a caller that wants boosts has to pick them before calling this.
  if (tryOn("LevelDetailPanel", "[Play]")) return true;
  if (Runner::isOnRightPanel("RefillPanel")) {
    (void)payForRefill();
    return true;
  }
  if (tryOn("RefillAwardPanel", "[OK]") || tryOn("LocalNotificationPermission", "[LaterButton]") ||
      tryOn("CraftingIntroPanel", "[Continue]") || tryOn("PlayfieldHighlightPanel", "Continue") ||
      tryOn("GameViewDelegate", "Autoplay til panel Change") || tryOn("InteractionPanel", "pickInteractionPoint") ||
      tryOn("pausePanel", "[Resume]")) {
    return true;
  }
  // On heads the step ends here even if the press fails; on tails the refusal below takes the
  // panel.
  if (Runner::isOnRightPanel("ContinuePanel") && coinFlip()) {
    (void)tryOn("ContinuePanel", "[Continue]");
    return true;
  }
  if (tryOn("ContinuePanel", "[NoThanks]") || tryOn("SelfieAwardPanel", "tap self") ||
      tryOn("GameFailPanel", "[Map]") || tryOn("RateOurGamePanel", "[LaterButton]") ||
      tryOn("GameOverSkipSequence", "wait...") || tryOn("narrativeChatPanel", "[TapTarget]") ||
      tryOn("PatternPurchasePanel", "[MaybeLaterButton]") || tryOn("PatternPurchasePanel", "[CloseButton]") ||
      tryOn("CraftingPatternUnlockPanel", "[Claim]") ||
      // A claimed pattern opens the crafting screen; its way back is the bottom bar's map button.
      tryOn("CraftingPanel", "[Map]")) {
    return true;
  }
  // Counts as a step even while handleChest is only waiting; otherwise the callers would take the
  // chest for an unknown screen and try to recover.
  if (Runner::isOnRightPanel("ChestOpenPanel")) {
    (void)handleChest(chestWait);
    return true;
  }
  if (tryOn("ClaimPowerupPanel", "[Claim]")) return true;
  // A failed purchase falls through to the last attempt, and if that fails too, the false result
  // lets the caller recover.
  if (Runner::isOnRightPanel("BuyPowerupPanel") && buyPowerup()) return true;
  return Runner::tryButtonOnPanel("MiniShopPanel", "CloseButton", kStepSeconds);
}

}  // namespace ScreenTestSteps

}  // namespace carom
