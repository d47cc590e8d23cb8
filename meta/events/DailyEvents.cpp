/*
 * Runs the two daily modes: whether each is switched on, which event it offers, which level the
 * challenge plays and how rewards are paid out. Configuration holds the switches and map names,
 * the events controller supplies the event lists and the catalogue the levels. In the seeded mode
 * a day number stored in the controller drives the claim: marking the level complete writes
 * today's number, a later day opens the prize, and awarding it writes -1. Prize tiers have to be
 * defined before an award, or default rewards are given.
 */
#include "meta/events/DailyEvents.h"

#include <string>
#include <vector>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/crafting/CraftingRewards.h"
#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailySeededTieredPrizeMeta.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "playfield/powerups/PowerupController.h"
#include "services/backend/GameSparksController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kLog = "[EventsController] ";

EnvironmentController& config() { return EnvironmentController::instance(); }

// The build kind picks one key of each pair.
bool modeIsOn(const char* releaseKey, const char* devKey) {
  // Both keys fall back to false, so a mode missing from the configuration stays off.
  return config().boolForKey(EventsController::developmentBuild ? devKey : releaseKey, false);
}

bool isConfiguredMap(const char* mapKey, std::string_view mapId) {
  const std::string map = config().stringForKey(mapKey, "");
  // An unset map matches no level, not even one whose own map id is empty.
  return !map.empty() && AsciiCase::equal(map, mapId);
}

std::shared_ptr<TimedEventMeta> firstAvailable(const std::vector<std::shared_ptr<TimedEventMeta>>& events) {
  for (const auto& event : events) {
    if (event->isEventAvailableToPlay()) return event;
  }
  return nullptr;
}

std::vector<std::shared_ptr<LevelMeta>> dailyChallengeLevels(const std::string& map) {
  std::vector<std::shared_ptr<LevelMeta>> levels;
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return levels;
  const int count = catalogue->highestAvailableLevel(std::string_view(map));
  for (int number = 1; number <= count; ++number) {
    std::shared_ptr<LevelMeta> level = catalogue->levelWithNumber(number, std::nullopt, std::string_view(map));
    // Gaps in the numbering are skipped, so a place in the returned list need not be the level
    // number less one.
    if (!level) continue;
    KDebug::LogBlue(std::string(kLog) + "added daily level " + level->itemID + " | " + map + "-" + level->levelID);
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace

DailyEvents::DailyEvents(EventsController& events) : events_(events) {}

DailyEvents::~DailyEvents() = default;

bool DailyEvents::canShowDailyChallenge() {
  return modeIsOn("show daily challenge in release", "show daily challenge in dev");
}

bool DailyEvents::isDailyChallengeLevel(std::string_view mapId) {
  return canShowDailyChallenge() && isConfiguredMap("daily challenge map", mapId);
}

bool DailyEvents::isDailyChallengeLevel(const LevelMeta* theLevel) {
  return theLevel != nullptr && isDailyChallengeLevel(theLevel->mapId);
}

std::shared_ptr<TimedEventMeta> DailyEvents::getDailyChallengeTimedEventMeta() const {
  if (!canShowDailyChallenge()) return nullptr;
  return firstAvailable(events_.dailyChallengeEvents());
}

std::shared_ptr<LevelMeta> DailyEvents::getDailyChallengeLevelMeta() const {
  if (!canShowDailyChallenge()) return nullptr;
  const std::string map = config().stringForKey("daily challenge map", "");
  const std::vector<std::shared_ptr<LevelMeta>> levels = dailyChallengeLevels(map);
  const int count = static_cast<int>(levels.size());
  KDebug::LogLtBlue(std::string(kLog) + "daily level count = " + std::to_string(count));
  if (count == 0) {
    KDebug::LogError(std::string(kLog) + "Failed to find any daily levels");
    return nullptr;
  }
  const int today = TimeController::GetTodayInt();
  // With 7 levels, a day number of 100 gives 100 % 7 = 2, the third level. An empty list has
  // already returned above, so the remainder is not taken by zero.
  if (config().boolForKey("daily challenge show in order", false)) return levels[static_cast<std::size_t>(today % count)];
  // A seed of its own, cleared at once, so later unseeded draws go on as before.
  KuldraRandom::Init(std::to_string(today));
  // Used directly as an index, so it relies on the upper bound being left out of the draw. The
  // count takes part in the pick, so adding levels can change the level of a given day.
  const std::int32_t index = KuldraRandom::Range(0, count);
  KuldraRandom::Clear();
  return levels[static_cast<std::size_t>(index)];
}

// Unlike the choice of today's level, this does not ask whether the mode is switched on; it only
// holds the number to the map's range.
std::shared_ptr<LevelMeta> DailyEvents::getSpecificDailyChallengeLevelMeta(int levelNumber) const {
  const std::string map = config().stringForKey("daily challenge map", "");
  LevelController* catalogue = LevelController::instance();
  // A missing catalogue gives 0, so every number fails the range test and the null pointer is not
  // reached below it.
  const int highest = catalogue ? catalogue->highestAvailableLevel(std::string_view(map)) : 0;
  if (levelNumber < 1 || levelNumber > highest) {
    KDebug::LogError(std::string(kLog) + "no daily challenge level " + std::to_string(levelNumber) + " on map '" +
                     map + "'");
    return nullptr;
  }
  return catalogue->levelWithNumber(levelNumber, std::nullopt, std::string_view(map));
}

void DailyEvents::showDailyChallengeEvent() {
  if (!canShowDailyChallenge()) return;
  const std::shared_ptr<TimedEventMeta> today = getDailyChallengeTimedEventMeta();
  if (!today) {
    KDebug::LogError(std::string(kLog) + "Failed to set the daily challenge active");
    return;
  }
  // The active event is set before the panel is opened, so it is already in place when the panel
  // is shown.
  events_.setActiveEvent(today);
  NotificationServer::instance().postNotification("turnOnGalacticEffects");
  MenuController::showUI("DailyChallengeInfoPanel");
}

void DailyEvents::awardDailyChallengeLoot(Action completion) {
  std::vector<std::string> rewards{PowerupController::dailyChallengeLootDrop(true, true, "mallet")};
  const std::string ingredient = CraftingRewards::current().ingredientLootDrop(CraftingRarity::common, "bounceVision:1");
  if (!ingredient.empty()) rewards.push_back(ingredient);
  // Recorded before the reveal opens, so it does not wait for the player to close the chest.
  TimeController::didCompleteDailyChallenge();
  ChestOpenPanel::showChestOpen(rewards, "daily_challenge", BoxType::standard, std::move(completion));
}

bool DailyEvents::canShowDailySeeded() {
  // The seeded mode also needs the backend: with GameSparks disabled it is off whatever the
  // configuration says.
  return GameSparksController::IsGameSparksEnabled() && modeIsOn("show daily seeded in release", "show daily seeded in dev");
}

bool DailyEvents::isDailySeededLevel(std::string_view mapId) {
  return canShowDailySeeded() && isConfiguredMap("daily seeded map", mapId);
}

bool DailyEvents::isDailySeededLevel(const LevelMeta* theLevel) {
  return theLevel != nullptr && isDailySeededLevel(theLevel->mapId);
}

std::shared_ptr<TimedEventMeta> DailyEvents::getDailySeededTimedEventMeta() const {
  if (!canShowDailySeeded()) return nullptr;
  return firstAvailable(events_.dailySeededEvents());
}

void DailyEvents::showDailySeededEvent() {
  if (!canShowDailySeeded()) return;
  const std::shared_ptr<TimedEventMeta> today = getDailySeededTimedEventMeta();
  if (!today) {
    KDebug::LogError(std::string(kLog) + "Failed to set the daily seeded active");
    return;
  }
  events_.setActiveEvent(today);
  // The panel is handed the last stored tier, which is 0 until one has been set.
  MenuController::showUI("DailySeededInfoPanel", storedDailySeededTier);
}

bool DailyEvents::isPreviousSeededEventPrizeAvailable() const {
  const int day = events_.dayIntForDailyLeaderboardCompleted;
  // The test above 0 shuts out the -1 written after a claim. A result stored on day 100 is not
  // claimable that day and becomes so on day 101.
  return canShowDailySeeded() && day > 0 && day < TimeController::GetTodayInt();
}

bool DailyEvents::isTodaysSeededPrizeComplete() const {
  // Reads the same stored number as the claim test, but on its own day, so the two are not true
  // together for one date.
  return canShowDailySeeded() && events_.dayIntForDailyLeaderboardCompleted == TimeController::GetTodayInt();
}

void DailyEvents::markTodaysDailySeededAsComplete() { updateDayInfoForSeededLevel(TimeController::GetTodayInt()); }

void DailyEvents::updateDayInfoForSeededLevel(int dayInt) {
  events_.dayIntForDailyLeaderboardCompleted = dayInt;
  events_.saveState();
}

void DailyEvents::awardDailySeededEventPrize(int tier, Action completion) {
  const std::string tierText = std::to_string(tier);
  // A refused claim returns without running the completion, so a caller cannot count on it being
  // called.
  if (!isPreviousSeededEventPrizeAvailable()) {
    KDebug::LogError(std::string(kLog) + "Attempted to award prize at tier " + tierText +
                     " when the daily seeded event prize is not available!");
    return;
  }
  std::vector<std::string> rewards;
  // Tiers are keyed by text: tier 3 is looked up as "3", and its definition has to spell it that
  // way.
  if (const auto prize = dailySeedPrizeTiers.itemWithKey(tierText)) {
    rewards = prize->dropPrizes();
  } else {
    KDebug::LogError(std::string(kLog) + "no daily seeded prize found for tier [" + tierText + "]");
  }
  // Covers both an undefined tier and a prize that drew nothing, so an accepted claim still pays
  // something before its day is cleared.
  if (rewards.empty()) {
    KDebug::LogError(std::string(kLog) + "populating the daily seeded prize with defaults for tier [" + tierText +
                     "] because something went wrong!");
    rewards = {"coins:20", "infiniteLives:6"};
  }
  // The day is cleared first: a reveal may complete inside the call, and its completion must find
  // the prize claimed.
  updateDayInfoForSeededLevel(-1);
  ChestOpenPanel::showChestOpen(rewards, "dailyseededprize", BoxType::eventChest, std::move(completion));
}

void DailyEvents::defineLeaderboardPrizeTier(const Command& theCommand) {
  auto prize = std::make_shared<DailySeededTieredPrizeMeta>(theCommand);
  // The first definition of a tier stands; a later one is logged and dropped.
  if (dailySeedPrizeTiers.containsKey(prize->tier)) {
    KDebug::LogError(std::string(kLog) + "attempted to add duplicate prize meta for daily leaderboards for tier [" +
                     prize->tier + "]");
    return;
  }
  dailySeedPrizeTiers.Add(prize, prize->tier);
}

}  // namespace carom
