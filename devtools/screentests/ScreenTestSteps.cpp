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

std::string boostKey(const PowerupController& powerups, BoostType type) {
  const BoostMeta* meta = powerups.boostWithType(type);
  return meta ? "[Boost " + meta->boostID + "]" : std::string();
}

}  // namespace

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
  --boostsToPick;
  (void)Runner::tryActionOnPanel(panel, boostBag.Next(), ScreenTestSteps::kStepSeconds);
}

namespace ScreenTestSteps {

bool coinFlip() { return PlatformRandom::value() > 0.5f; }

int wholeNumberFrom(int low, int high) {
  const int drawn = low + static_cast<int>(PlatformRandom::value() * static_cast<float>(high - low + 1));
  return std::clamp(drawn, low, high);
}

void gotLost(const std::string& failure) {
  if (Runner* runner = Runner::instance()) runner->setTestError(failure);
  KDebug::LogYellow("DUNNO WHAT TO DO!");
}

bool handleInterstitial(int& adWait) {
  if (adWait > 0) {
    --adWait;
    return false;
  }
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
  if (showing("OpenButton") && Runner::tryActionOnPanel("ChestOpenPanel", "[OpenButton]", kStepSeconds))
    return ChestTouch::opened;
  if (showing("ClaimButton") && Runner::tryActionOnPanel("ChestOpenPanel", "[ClaimButton]", kStepSeconds))
    return ChestTouch::claimed;
  return ChestTouch::none;
}

bool payForRefill() {
  Runner::giveCoins(kTopUpCoins);
  return Runner::tryActionOnPanel("RefillPanel", "[Refill]", kStepSeconds);
}

bool buyPowerup() {
  Runner::giveCoins(kTopUpCoins);
  return Runner::tryActionOnPanel("BuyPowerupPanel", "[Buy]", kStepSeconds);
}

}  // namespace ScreenTestSteps

}  // namespace carom
