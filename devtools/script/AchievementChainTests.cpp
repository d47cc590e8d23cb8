/*
 * Turns a table of achievement chains into scripted tests. Each row names a chain, the level the
 * game is set to and a function that makes one step of progress, either by posting a notification
 * or by calling a controller of the game. Registration drops a chain that the content cannot earn
 * or whose first achievement is undefined, and builds an action list for the rest. A list sets the
 * game state once, then for each level of the chain runs the progress function as often as the
 * goal asks and collects the reward from the progress panel. The steps run long after they are
 * built, so they look their controllers up when they run.
 */
#include "devtools/script/AchievementChainTests.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/script/AutotestActionList.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/WaitingRevealDetour.h"
#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingPattern.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockType.h"
#include "meta/events/EventStickers.h"
#include "meta/events/EventTypes.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/core/Objects.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/BoostType.h"
#include "screens/progress/ProgressPanel.h"

namespace carom {
namespace {

// The longest chain the lists walk.
constexpr int kMostChainLevels = 3;

void post(const char* notification) { NotificationServer::instance().postNotification(notification); }

// The payload type is deduced from the argument, so a plain 1 goes out as an int and a block as a
// PooledBlock pointer.
template <class Payload>
void post(const char* notification, Payload payload) {
  NotificationServer::instance().postNotification(notification, payload);
}

// A block of one of the types taken from the board's pool and destroyed as the player destroys one,
// so that the block counters hear of it as in play.
void destroyTestBlock(std::initializer_list<BlockType> types) {
  PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  if (board == nullptr) {
    KDebug::LogError("[AutotestScriptController] There is no board to take a test block from");
    return;
  }
  // One type is drawn per call. A list of one, such as gem, leaves no choice, while kCrates mixes
  // its four kinds over the repeated calls.
  const BlockType type = ListExtensions::PickRandom(std::vector<BlockType>(types));
  PooledBlock* block = board->makeBlockForTestingPurposes(type);
  if (block == nullptr) return;
  // The type is set before the notifications go out, since the first of them hands the block
  // itself to the listeners.
  if (BlockController* controller = SceneBlock::controllerOf(block)) controller->forceBlockType(type);
  post("BlockWasDestroyed", block);
  post("BlockDestroyedByBomb", type);
  // The block goes back last, because BlockWasDestroyed has passed a pointer to it.
  board->returnToPool(block, true);
}

// Asked when the tests are registered, not when they run. Without an events controller the answer
// is false and the chain gets no test.
bool threeStageEventIsScheduled() {
  const EventsController* events = findObjectOfType<EventsController>();
  if (events == nullptr) return false;
  for (const auto& event : events->allEvents()) {
    if (event->eventType == TimedEventType::threeStage) return true;
  }
  return false;
}

// Completes events of any type, not just the three-stage ones. The notification follows once per
// call, even where no controller was found, so five calls post it five times.
void completeEveryScheduledEvent() {
  if (const EventsController* events = findObjectOfType<EventsController>()) {
    for (const auto& event : events->allEvents()) event->playerDidCompleteEvent();
  }
  post("ThreeStageEventComplete");
}

// One call awards whatever is still locked, so a later call for the same goal finds only what the
// earlier ones left.
void unlockEveryLockedPattern() {
  CraftingController* crafting = findObjectOfType<CraftingController>();
  if (crafting == nullptr) return;
  for (const std::string& id : crafting->allLockedPatternIDs()) crafting->awardPatternByName(id);
}

// Goes over the unlocked patterns too, so each call crafts them again and repeated calls keep
// adding to the count. Unlocking comes before crafting, and an id that yields no pattern is
// skipped.
void unlockAndCraftEveryPattern() {
  const CraftingController* crafting = findObjectOfType<CraftingController>();
  if (crafting == nullptr) return;
  for (const std::string& id : crafting->allPatternIDs()) {
    if (const CraftingController::PatternRef pattern = crafting->patternWithID(id)) {
      pattern->unlock();
      pattern->craft();
    }
  }
}

// The notification is posted once per call whether or not a sticker was still locked, so progress
// does not depend on how many are left.
void unlockEveryLockedSticker() {
  if (EventsController* events = findObjectOfType<EventsController>()) {
    EventStickers& stickers = events->stickers();
    for (const auto& sticker : stickers.allStickers()) {
      if (!stickers.isStickerUnlocked(sticker.get())) stickers.unlockSticker(sticker.get());
    }
  }
  post("StickerUnlocked");
}

// The chain's own counter where nothing the game posts outside a level reaches it.
void raiseOwnCounter(const std::string& achievementID) {
  const AchievementController* achievements = findObjectOfType<AchievementController>();
  AchievementHandler* handler = achievements ? achievements->handlerWithID(achievementID) : nullptr;
  // A chain that has not started, or whose reward is already collected, is left as it is.
  // Otherwise one call adds exactly one.
  if (handler != nullptr && handler->hasStarted() && !handler->isCompleteAndCollected()) handler->incrementCounter(1);
}

// A list at namespace scope keeps its elements for the whole run of the program, so it can be
// passed by value and shared by two rows.
constexpr std::initializer_list<BlockType> kCrates{BlockType::giftCrate, BlockType::ballCrate, BlockType::rareDropCrate,
                                                   BlockType::goldBallCrate};

// A row holds only plain pointers and a number, so the steps can capture a cheap copy of it. The
// functions cannot carry state of their own; what differs between levels reaches them through the
// achievement id.
struct AchievementChain {
  // The chain's name: its achievements are "ach_" + name + "_" + level, its test "achievement_" + name.
  const char* name;
  // Passed to setTheStateToLevel, which completes the levels below it: 31 completes levels 1 to 30
  // where they exist.
  int setUpLevel;
  // One step of progress towards the achievement of that id.
  void (*increment)(const std::string& achievementID);
  // Whether this build's content lets the chain be earned; none where it always does.
  bool (*canBeEarned)() = nullptr;
};

// Tests are registered in the order of the rows. An increment function is called once per unit of
// the goal, so it should stand for one step. Only raiseOwnCounter reads the id; the others act on
// the game at large. A row without a fourth entry is taken as earnable.
const AchievementChain kAchievementChains[] = {
    {"blocks", 5, [](const std::string&) { post("BlockWasDestroyed"); }},
    {"rows", 5, [](const std::string&) { post("ClearedSolidRowCountChanged", 1); }},
    {"stars", 5, [](const std::string&) { AutotestScriptController::threeStarNextLevel(); }},
    {"danceoffs", 5, [](const std::string&) { completeEveryScheduledEvent(); }, threeStageEventIsScheduled},
    {"mallets", 15, [](const std::string&) { post("MalletWasUsed"); }},
    {"shufflers", 15, [](const std::string&) { post("ShufflerWasUsed"); }},
    {"bombs", 15, [](const std::string&) { post("BombDidLaunch"); }},
    {"freezes", 15, [](const std::string&) { post("FreezeWasUsed"); }},
    {"superwumbles", 30, [](const std::string&) { post("BoostWasActivated", BoostType::superWumble); }},
    {"bouncevision", 30, [](const std::string&) { post("BoostWasActivated", BoostType::bounceVision); }},
    {"canofwumbles", 30, [](const std::string&) { post("BoostWasActivated", BoostType::canOfWumbles); }},
    {"starchests", 31, [](const std::string&) { post("RewardChestOpened", BoxType::star); }},
    {"mapchests", 31, [](const std::string&) { post("RewardChestOpened", BoxType::map); }},
    {"gifts", 31, [](const std::string&) { post("FreeDailyGiftClaimed"); }},
    {"ingredients", 31, [](const std::string&) { post("IngredientAwarded", 1); }},
    {"patterns", 31, [](const std::string&) { unlockEveryLockedPattern(); }},
    {"crafted", 31, [](const std::string&) { unlockAndCraftEveryPattern(); }},
    {"stickers", 31, [](const std::string&) { unlockEveryLockedSticker(); }},
    {"pineapples", 5, raiseOwnCounter},
    {"gems", 5, [](const std::string&) { destroyTestBlock({BlockType::gem}); }},
    {"crates", 5, [](const std::string&) { destroyTestBlock(kCrates); }},
    {"randomizers", 5, [](const std::string&) { post("randomizerBlockWasHit", 1); }},
    {"powerups", 5, [](const std::string&) { post("wumbleBallPoweredUp", 1); }},
    {"bombcrates", 5, [](const std::string&) { destroyTestBlock(kCrates); }},
};

void scrollAchievementIntoView(const std::string& achievementID) {
  if (auto* progress = findObjectOfType<ProgressPanel>()) {
    progress->scrollAchievementToCenter(achievementID);
  } else {
    KDebug::LogError("[AutotestScriptController] Failed to find the ProgressPanel");
  }
}

// The levels of the chain the game defines, first to last.
std::vector<std::string> chainLevels(const AchievementChain& chain) {
  std::vector<std::string> ids;
  const AchievementController* achievements = findObjectOfType<AchievementController>();
  // Stops at the first gap: with levels 1 and 3 defined but not 2, only level 1 is returned. A
  // missing controller gives an empty list, which the caller treats like an undefined chain.
  for (int level = 1; achievements != nullptr && level <= kMostChainLevels; ++level) {
    std::string id = "ach_" + std::string(chain.name) + "_" + std::to_string(level);
    if (!achievements->achievementDefinitionWithID(id)) break;
    ids.push_back(std::move(id));
  }
  return ids;
}

std::shared_ptr<AutotestActionList> achievementChainTest(const AchievementChain& chain,
                                                         const std::vector<std::string>& levels) {
  auto list = std::make_shared<AutotestActionList>();
  // Clears the progress of earlier tests, so the chain's counters start afresh. It runs once,
  // before the first level; the later levels build on what the earlier ones collected.
  list->addAction("mapPanel", 1.0f, [chain] { AutotestScriptController::setTheStateToLevel(chain.setUpLevel, 0); });
  for (const std::string& id : levels) {
    // Compares addresses, not text, so the loop variable must stay a reference. A copy would never
    // match the last element.
    const bool last = &id == &levels.back();
    addMapAction(*list, "[Options]", 2.5f);
    // The row and the id are captured by copy, as the vector of levels is gone by the time the
    // step runs.
    list->addAction("optionsMenu", last ? 2.5f : 1.0f, [chain, id] {
      const AchievementController* achievements = findObjectOfType<AchievementController>();
      const AchievementHandler* handler = achievements ? achievements->handlerWithID(id) : nullptr;
      // Without a handler the goal is 0 and nothing is raised. With a goal of 20 the function runs
      // 20 times within this single step, whatever the counter already holds.
      const int goal = handler ? handler->goalCount() : 0;
      for (int each = 0; each < goal; ++each) chain.increment(id);
    });
    list->addAction("optionsMenu", "[CloseButton]", 2.5f);
    addMapAction(*list, "[Progress]", 2.5f);
    list->addAction("progressPanel", "[AchievementsButton]", 2.5f);
    // Scrolls before the press below, so that the achievement's button is in view. A missing panel
    // is only logged and does not fail the test here.
    list->addAction("progressPanel", 2.5f, [id] { scrollAchievementIntoView(id); });
    // For level 2 of the blocks chain the action is [collect_ach_blocks_2].
    list->addAction("progressPanel", "[collect_" + id + "]", last ? 2.5f : 5.0f);
    list->addAction("ChestOpenPanel", "[OpenButton]", 5.0f);
    list->addAction("ChestOpenPanel", "[ClaimButton]", 5.0f);
    // Back on the map, where the next level's options step begins.
    list->addAction("progressPanel", "[Map]", 2.5f);
  }
  return list;
}

}  // namespace

// The events and achievement controllers must exist when this is called, since both checks below
// look them up at once.
void addAchievementChainTests(AutotestScriptController& runner) {
  for (const AchievementChain& chain : kAchievementChains) {
    if (chain.canBeEarned != nullptr && !chain.canBeEarned()) {
      KDebug::Log("[AutotestScriptController] This build's content cannot earn ach_" + std::string(chain.name) +
                  ": its test stays out of the catalogue");
      continue;
    }
    const std::vector<std::string> levels = chainLevels(chain);
    // An undefined chain is logged as an error, but the remaining rows are still registered.
    if (levels.empty()) {
      KDebug::LogError("[AutotestScriptController] The game defines no achievement ach_" + std::string(chain.name) +
                       "_1");
      continue;
    }
    runner.addTest("achievement_" + std::string(chain.name), achievementChainTest(chain, levels),
                   ScriptedTestCategory::ui);
  }
}

}  // namespace carom
