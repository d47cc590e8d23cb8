#include "devtools/script/ShippedScriptedTests.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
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
#include "levels/catalogue/LevelMeta.h"
#include "meta/map/LevelButton.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/BoostMeta.h"
#include "playfield/powerups/BoostType.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/powerups/PowerupMeta.h"
#include "screens/levelsuccess/GameSuccessPanel.h"

namespace carom {
namespace {

constexpr float kStep = 1.5f;
constexpr const char* kShippedMainMap = "main";
// The wait after a throw, long enough for a volley to settle.
constexpr float kLongWait = 20.0f;
// The in-level choice of a block for a powerup that waits for one: the bot taps random cells, then
// walks every cell of the board in turn, and the powerup waits until a tap finds a block.
constexpr const char* kPickABlock = "pickInteractionPoint";
constexpr int kMostBlockTaps = 30 + 56;
constexpr float kBlockTapSeconds = 3.0f;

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
  addMapAction(*list, "[Shop]", kStep);
  list->addAction("shopPanel", "[CloseButton]", kStep);
  addMapAction(*list, "[Progress]", kStep);
  list->addAction("progressPanel", "[Map]", kStep);
  return list;
}

std::shared_ptr<AutotestActionList> optionsTest() {
  auto list = std::make_shared<AutotestActionList>();
  addMapAction(*list, "[Options]", kStep);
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
  addMapAction(*list, "[Options]", kStep);
  list->addAction("optionsMenu", 2.0f, [] {
    if (auto* director = findObjectOfType<PlaytimeOverseer>())
      director->wallet().awardStars(wholeNumberFrom(21, 26), "testbot");
  });
  list->addAction("optionsMenu", "[CloseButton]", kStep);
  addMapAction(*list, "[Progress]", 3.0f);
  list->addAction("progressPanel", "[Map]", 3.0f);
  addMapAction(*list, "[CollectButton]", kStep);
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
  addMapAction(*list, "[Options]", 2.0f);
  list->addAction("optionsMenu", 2.0f, [] { FreeStuffButton::resetFreeGift(); });
  list->addAction("optionsMenu", "[CloseButton]", 2.0f);
  // The map sets out its daily gift as it comes back on screen, a moment after it shows.
  addMapAction(*list, "[Progress]", 2.0f);
  list->addAction("progressPanel", "[Map]", 3.0f);
  addMapAction(*list, "[FreeGiftButton]",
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

// The map's crafting round on the main map as the game lays it out: level 18 played and won drops
// the pumpkin pattern, whose claim leads to the crafting screen; the chest after level 18, once it
// is completed; the chat at the end of the first world, whose selfie follows.
constexpr int kPatternLevel = 18;
constexpr int kChestLevel = 18;
constexpr int kWorldEndChatLevel = 20;
constexpr int kMostChatTaps = 20;
constexpr int kMostLessonTaps = 8;

void winLevelWithOneStar(int number) {
  PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  if (director == nullptr || !director->gameShouldClear(number, "", kShippedMainMap)) {
    if (AutotestScriptController* runner = AutotestScriptController::instance())
      runner->testFail("[map_crafting] could not load level " + std::to_string(number));
    return;
  }
  if (const LevelMeta* level = director->currentLevel()) director->scoring().awardScore(level->scoreNeededForStar(1));
  GameSuccessPanel::showGameSuccess(true);
}

std::shared_ptr<AutotestActionList> mapCraftingTest() {
  auto list = std::make_shared<AutotestActionList>();
  addMapAction(*list, "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] { AutotestScriptController::setTheStateToLevel(kPatternLevel - 1, 500); });
  list->addAction("optionsMenu", "[CloseButton]", 3.0f);
  addWaitingRevealDetour(*list);
  list->addAction("mapPanel", 4.0f, [] {
    AutotestScriptController::oneStarToLevel(kPatternLevel);
    winLevelWithOneStar(kPatternLevel);
  });
  list->addAction("GameSuccessPanel", "[Continue]", 2.0f);
  list->addAction("CraftingPatternUnlockPanel", "[Claim]", 4.0f);
  // The crafting lessons show only where this device has not seen them.
  list->addRepeatedAction("PlayfieldHighlightPanel", 2.0f, kMostLessonTaps, [] {
    return AutotestScriptController::tryActionOnPanel("PlayfieldHighlightPanel", "continue", 2.0f);
  });
  list->addAction("CraftingPanel", "[Map]", 2.0f);
  addMapAction(*list, "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] { AutotestScriptController::oneStarToLevel(kChestLevel + 1); });
  list->addAction("optionsMenu", "[CloseButton]", 3.0f);
  addMapAction(*list, "MapChest-[" + std::to_string(kChestLevel) + "]", 4.0f);
  list->addAction("ChestOpenPanel", "[OpenButton]", 4.0f);
  list->addAction("ChestOpenPanel", "[ClaimButton]", 4.0f);
  addMapAction(*list, "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] { AutotestScriptController::oneStarToLevel(kWorldEndChatLevel + 1); });
  list->addAction("optionsMenu", "[CloseButton]", 3.0f);
  addMapAction(*list, "MapNarrative-[" + std::to_string(kWorldEndChatLevel) + "]", 25.0f);
  list->addAction("narrativeChatPanel", "[TapTarget]", 1.0f);
  // A tap shows a chat's next line; the last closes it.
  list->addRepeatedAction("narrativeChatPanel", 1.0f, kMostChatTaps, [] {
    return AutotestScriptController::tryActionOnPanel("narrativeChatPanel", "[TapTarget]", 1.0f);
  });
  list->addAction("SelfieAwardPanel", "[SelfieAwardPanel]", 2.0f);
  return list;
}

// The map's introductions of the event modes: first the "coming soon" one, then the one that opens
// the map events, each shown again by locking the flag that records it.
std::shared_ptr<AutotestActionList> eventModeCalloutTest() {
  auto list = std::make_shared<AutotestActionList>();
  addMapAction(*list, "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [] {
    AutotestScriptController::setTheStateToLevel(configuredLevel("show events coming soon after level") + 1, 500);
    GameStateController::lockItem(GameStateLocks::eventsModeUnlockSoon);
    GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  });
  list->addAction("optionsMenu", "[CloseButton]", 2.0f);
  list->addAction("EventModeIntroductionPanel", "[OkButton]", 2.0f);
  addMapAction(*list, "[Options]", 1.0f);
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
  // The hard failure when the stock is not as the use left it; {0} is the count expected, {1} the
  // count found.
  const char* failure;
};

// Each item in the order the game introduces it: can of balls at 6, bomb 8, bounce vision 10,
// mallet 12, super ball 14, shuffler 16, freeze 20.
const ItemIntroduction kItemIntroductions[] = {
    {"boost_intro",
     nullptr,
     BoostType::bounceVision,
     10,
     {"bomb"},
     {BoostType::canOfWumbles},
     "GameViewDelegate",
     "AutoThrowSingle",
     kLongWait,
     "equipped bounce vision but then did not get it"},
    {"bomb_intro",
     "bomb",
     BoostType::none,
     8,
     {},
     {BoostType::canOfWumbles},
     "InteractionPanel",
     "AutoThrowSingle",
     kLongWait,
     "Did not get the expected number of bombs"},
    {"superwumble_intro",
     nullptr,
     BoostType::superWumble,
     14,
     {"bomb", "mallet"},
     {BoostType::canOfWumbles, BoostType::bounceVision},
     "GameViewDelegate",
     "AutoThrowSingle",
     kLongWait,
     "Did not get the expected number of super wumbles [{0}] {1}"},
    {"freeze_intro",
     "freeze",
     BoostType::none,
     20,
     {"bomb", "mallet", "shuffler"},
     {BoostType::canOfWumbles, BoostType::bounceVision, BoostType::superWumble},
     "GameViewDelegate",
     "AutoThrowSingle",
     kLongWait,
     "Did not get the expected number of freezes"},
    {"canofwumbles_intro",
     nullptr,
     BoostType::canOfWumbles,
     6,
     {},
     {},
     "GameViewDelegate",
     "AutoThrowSingle",
     kLongWait,
     "Did not get the expected number of canOfWumbles"},
    {"shuffler_intro",
     "shuffler",
     BoostType::none,
     16,
     {"bomb", "mallet"},
     {BoostType::canOfWumbles, BoostType::bounceVision, BoostType::superWumble},
     "GameViewDelegate",
     "AutoThrowSingle",
     kLongWait,
     "Did not get the expected number of shufflers"},
    {"mallet_intro",
     "mallet",
     BoostType::none,
     12,
     {"bomb"},
     {BoostType::canOfWumbles, BoostType::bounceVision},
     "InteractionPanel",
     kPickABlock,
     6.0f,
     "Did not get the expected number of mallets"},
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
  addMapAction(*list, "[Options]", 1.0f);
  list->addAction("optionsMenu", 0.5f, [introduction] {
    AutotestScriptController::setTheStateToLevel(introduction.level, 500);
    LifeController::refillLives();
    grantAndMarkSeen(introduction);
  });
  list->addAction("optionsMenu", "[CloseButton]", 3.0f);
  addMapAction(*list, LevelButton::objectName(introduction.level), 2.0f);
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
  if (std::string_view(introduction.use) == kPickABlock) {
    // A tap beside every block leaves the powerup waiting for one: tap again, as a player would.
    list->addRepeatedAction(introduction.usePanel, kBlockTapSeconds, kMostBlockTaps, [introduction] {
      return AutotestScriptController::tryActionOnPanel(introduction.usePanel, kPickABlock, kBlockTapSeconds);
    });
  }
  list->addAction("GameViewDelegate", 0.5f, [introduction] {
    const PowerupDefinition* item = introducedItem(introduction);
    const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
    // The introduction hands over the starting stock, and the use took one of it.
    const bool used = item != nullptr && item->currentCount == item->initialCount - 1;
    const bool inEffect = introduction.boost != BoostType::bounceVision || (director && director->hasBounceVision());
    if (used && inEffect) return;
    if (AutotestScriptController* runner = AutotestScriptController::instance())
      runner->testFail(fmt::format(fmt::runtime(introduction.failure), item ? item->initialCount - 1 : 0,
                                   item ? item->currentCount : 0));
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
  runner.addTest("map_crafting", mapCraftingTest(), ScriptedTestCategory::crafting);
  runner.addTest("map_eventModes_callouts", eventModeCalloutTest(), ScriptedTestCategory::events);
  for (const ItemIntroduction& introduction : kItemIntroductions)
    runner.addTest(introduction.id, itemIntroTest(introduction), ScriptedTestCategory::ui);
}

}  // namespace carom
