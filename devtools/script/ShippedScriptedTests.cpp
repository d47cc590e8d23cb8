#include "devtools/script/ShippedScriptedTests.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/cheats/FreeStuffButton.h"
#include "devtools/script/AchievementChainTests.h"
#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/WaitingRevealDetour.h"
#include "economy/hearts/LifeController.h"
#include "economy/rewards/AwardPanelController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "foundation/state/GameStateController.h"
#include "meta/map/LevelButton.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/BoostMeta.h"
#include "playfield/powerups/BoostType.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/powerups/PowerupMeta.h"

namespace carom {
namespace {

constexpr float kStep = 1.5f;
// The wait after a throw, long enough for a volley to settle.
constexpr float kLongWait = 20.0f;

int configuredLevel(const char* key) {
  return MathExtensions::parseInt(EnvironmentController::instance().objectForKey(key), 0);
}

// The screens of the bottom bar, one after the other, with the player where they show but before
// the first crafting pattern waits on the map to be claimed.
std::shared_ptr<AutotestActionList> navTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", kStep, [] {
    AutotestScriptController::setTheStateToLevel(configuredLevel("drop ingredients after level"), 500);
  });
  list->addAction("mapPanel", "[Shop]", kStep);
  list->addAction("shopPanel", "[CloseButton]", kStep);
  list->addAction("mapPanel", "[Progress]", kStep);
  list->addAction("progressPanel", "[Map]", kStep);
  return list;
}

std::shared_ptr<AutotestActionList> optionsTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", "[Options]", kStep);
  for (int pass = 0; pass < 2; ++pass) {
    list->addAction("optionsMenu", "[musicButton]", kStep);
    list->addAction("optionsMenu", "[soundButton]", kStep);
  }
  list->addAction("optionsMenu", "[credits]", kStep);
  list->addAction("Credits", "[CloseButton]", kStep);
  return list;
}

int wholeNumberFrom(int low, int high) {
  return std::min(high, low + static_cast<int>(PlatformRandom::value() * static_cast<float>(high - low + 1)));
}

// Enough stars for the map's star chest, then the chest opened from the map. The level stays below
// the one where the first crafting pattern waits on the map.
std::shared_ptr<AutotestActionList> starChestTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", 2.0f, [] {
    const int beforePatterns = std::max(3, configuredLevel("drop ingredients after level"));
    AutotestScriptController::setTheStateToLevel(wholeNumberFrom(3, std::min(9, beforePatterns)), 500);
  });
  list->addAction("mapPanel", "[Options]", kStep);
  list->addAction("optionsMenu", 2.0f, [] {
    if (auto* director = findObjectOfType<PlaytimeOverseer>())
      director->wallet().awardStars(wholeNumberFrom(21, 26), "testbot");
  });
  list->addAction("optionsMenu", "[CloseButton]", kStep);
  list->addAction("mapPanel", "[Progress]", 3.0f);
  list->addAction("progressPanel", "[Map]", 3.0f);
  list->addAction("mapPanel", "[CollectButton]", kStep);
  list->addAction("ChestOpenPanel", "[OpenButton]", 4.0f);
  list->addAction("ChestOpenPanel", "[ClaimButton]", 4.0f);
  return list;
}

// One of the nine crates, drawn anew each time the step runs; a crate that cannot be pressed is a
// soft failure.
void pickAFreeGiftCrate() {
  const std::string key = "[FreeGiftCrate" + std::to_string(wholeNumberFrom(0, 8)) + "]";
  if (AutotestScriptController::tryActionOnPanel("FreeGiftPanel", key, 1.5f)) return;
  if (AutotestScriptController* runner = AutotestScriptController::instance())
    runner->setTestError("[free_gift] trying to press " + key + ", but cant seem to press the button!");
}

// The branch follows the configuration and the bot's advert option as they stand when the
// catalogue is built.
std::shared_ptr<AutotestActionList> freeGiftTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", 2.0f,
                  [] { AutotestScriptController::setTheStateToLevel(configuredLevel("free gift after level"), 500); });
  list->addAction("mapPanel", "[Options]", 2.0f);
  list->addAction("optionsMenu", 2.0f, [] { FreeStuffButton::resetFreeGift(); });
  list->addAction("optionsMenu", "[CloseButton]", 2.0f);
  // The map sets out its daily gift as it comes back on screen, a moment after it shows.
  list->addAction("mapPanel", "[Progress]", 2.0f);
  list->addAction("progressPanel", "[Map]", 3.0f);
  list->addAction("mapPanel", "[FreeGiftButton]",
                  EnvironmentController::instance().boolForKey("free gift requires video", false) ? 5.0f : 2.0f);
  list->addAction("FreeGiftPanel", 2.0f, pickAFreeGiftCrate);
  if (!EnvironmentController::instance().boolForKey("free gift requires video", false)) {
    list->addAction("FreeGiftPanel", "[ClaimButton]", 4.0f);
    const AutotestController* bot = findObjectOfType<AutotestController>();
    if (bot != nullptr && bot->tapOnAdOffers) {
      list->addAction("FreeGiftPanel", "[SecondGiftButton]", 5.0f);
      list->addAction("FreeGiftPanel", 2.0f, pickAFreeGiftCrate);
      list->addAction("FreeGiftPanel", "[ClaimButton]", 4.0f);
    }
  }
  list->addAction("FreeGiftPanel", "[CloseButton]", 2.0f);
  return list;
}

// The map's introductions of the event modes: first the "coming soon" one, then the one that opens
// the map events, each shown again by locking the flag that records it.
std::shared_ptr<AutotestActionList> eventModeCalloutTest() {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] {
    AutotestScriptController::setTheStateToLevel(configuredLevel("show events coming soon after level") + 1, 500);
    GameStateController::lockItem(GameStateLocks::eventsModeUnlockSoon);
    GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  });
  list->addAction("optionsMenu", "[CloseButton]", 2.0f);
  list->addAction("EventModeIntroductionPanel", "[OkButton]", 2.0f);
  list->addAction("mapPanel", "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] {
    AutotestScriptController::setTheStateToLevel(configuredLevel("unlock map events at level") + 1, 500);
    GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  });
  list->addAction("optionsMenu", "[CloseButton]", 2.0f);
  list->addAction("EventModeIntroductionPanel", "[OkButton]", 2.0f);
  return list;
}

// An item introduced on its level: earlier items in stock and their introductions seen, the
// introduction claimed (a boost's on the map, then taken into the level; a powerup's as the level
// starts), the item used once, the level left.
struct ItemIntroduction {
  const char* id;
  // The powerup introduced, or none for a boost.
  const char* powerup;
  BoostType boost;
  int level;
  std::vector<const char*> earlierPowerups;
  std::vector<BoostType> earlierBoosts;
  // The use: the panel on top, its task action and the wait after it.
  const char* usePanel;
  const char* use;
  float useSeconds;
};

const ItemIntroduction kItemIntroductions[] = {
    {"bomb_intro",
     "bomb",
     BoostType::none,
     8,
     {},
     {BoostType::canOfWumbles},
     "InteractionPanel",
     "AutoThrowSingle",
     kLongWait},
};

void grantAndMarkSeen(const ItemIntroduction& introduction) {
  PowerupController* powerups = findObjectOfType<PowerupController>();
  for (const char* powerup : introduction.earlierPowerups) {
    AwardPanelController::awardItemNoFanfare(powerup, 3, "fake", 0);
    if (powerups) powerups->powerupCalloutSeen(powerup);
  }
  for (BoostType boost : introduction.earlierBoosts) {
    if (powerups == nullptr) break;
    if (const BoostMeta* meta = powerups->boostWithType(boost))
      AwardPanelController::awardItemNoFanfare(meta->boostID, 3, "fake", 0);
    powerups->boostCalloutSeen(boost);
  }
}

const PowerupDefinition* introducedItem(const ItemIntroduction& introduction) {
  const PowerupController* powerups = findObjectOfType<PowerupController>();
  if (powerups == nullptr) return nullptr;
  if (introduction.powerup != nullptr) return powerups->getPowerup(introduction.powerup);
  return powerups->boostWithType(introduction.boost);
}

std::shared_ptr<AutotestActionList> itemIntroTest(const ItemIntroduction& introduction) {
  auto list = std::make_shared<AutotestActionList>();
  list->addAction("mapPanel", "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [introduction] {
    AutotestScriptController::setTheStateToLevel(introduction.level, 500);
    LifeController::refillLives();
    grantAndMarkSeen(introduction);
  });
  list->addAction("optionsMenu", "[CloseButton]", 3.0f);
  addWaitingRevealDetour(*list);
  list->addAction("mapPanel", LevelButton::objectName(introduction.level), 2.0f);
  const bool boost = introduction.powerup == nullptr;
  if (boost) {
    list->addAction("ClaimPowerupPanel", "[Claim]", 2.0f);
    if (const BoostMeta* meta = findObjectOfType<PowerupController>()
                                    ? findObjectOfType<PowerupController>()->boostWithType(introduction.boost)
                                    : nullptr)
      list->addAction("LevelDetailPanel", "[Boost " + meta->boostID + "]", 2.0f);
  }
  list->addAction("LevelDetailPanel", "[Play]", 8.0f);
  if (!boost) list->addAction("ClaimPowerupPanel", "[Claim]", 2.0f);
  // The lesson on using it shows only where this device has not seen it yet.
  list->addAction("PlayfieldHighlightPanel", 2.0f, [] {
    (void)AutotestScriptController::tryActionOnPanel("PlayfieldHighlightPanel", "continue", 2.0f);
  });
  list->addAction(introduction.usePanel, introduction.use, introduction.useSeconds);
  list->addAction("GameViewDelegate", 0.5f, [introduction] {
    const PowerupDefinition* item = introducedItem(introduction);
    // The introduction hands over the starting stock, and the use took one of it.
    if (item != nullptr && item->currentCount == item->initialCount - 1) return;
    if (AutotestScriptController* runner = AutotestScriptController::instance())
      runner->testFail(fmt::format("Did not get the expected number of {} [{}] {}", introduction.id,
                                   item ? item->initialCount - 1 : 0, item ? item->currentCount : 0));
  });
  list->addAction("GameViewDelegate", "[PauseButton]", 1.0f);
  list->addAction("pausePanel", "[Exit]", 1.0f);
  list->addAction("AreYouSure", "[Yes]", 1.0f);
  return list;
}

}  // namespace

void addShippedScriptedTests(AutotestScriptController& runner) {
  runner.addTest("nav_buttons", navTest(), ScriptedTestCategory::ui);
  addAchievementChainTests(runner);
  runner.addTest("options_panel", optionsTest(), ScriptedTestCategory::ui);
  runner.addTest("free_gift", freeGiftTest(), ScriptedTestCategory::ui);
  runner.addTest("star_chest", starChestTest(), ScriptedTestCategory::ui);
  runner.addTest("map_eventModes_callouts", eventModeCalloutTest(), ScriptedTestCategory::events);
  for (const ItemIntroduction& introduction : kItemIntroductions)
    runner.addTest(introduction.id, itemIntroTest(introduction), ScriptedTestCategory::ui);
}

}  // namespace carom
