/*
 * Keeps main-map progress in memory as one highest level, parallel per-level lists and a list of
 * finished worlds, and writes all of it back after a change. Level n sits in slot n - 1 of the
 * score and count lists, and a score of -1 means none yet. load() must fill the lists before
 * queries or changes make sense. A finished level goes through levelWasCompleted, which sets stars
 * and the highest level first, then the score and count, then saves. Methods that take a map hand
 * event maps to LevelNeighbours instead of reading these lists.
 */
#include "levels/catalogue/LevelProgress.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelNeighbours.h"

namespace carom {
namespace {

// These keys name the saved lists and also select the cloud copies to merge, so changing one would
// cut players off from their stored progress.
constexpr const char* kProgressKey = "lvlctr";
constexpr const char* kScoresKey = "lvlscr";
constexpr const char* kCompletionsKey = "lvlcom";
constexpr const char* kRevisionCompletionsKey = "lvlrcom";

// The list opened by key may already hold stored values, so it is reset before the push; otherwise
// a save would add to the old entries instead of replacing them.
void writeIntList(const char* key, const std::vector<int>& values) {
  GameStateList list(key);
  list.reset();
  list.pushListState(values);
  list.save(false);
}

std::optional<std::string> shownMap() { return LevelNeighbours::current().shownMapId(); }

bool isMainMap(std::optional<std::string_view> mapID) { return LevelController::isMainMap(mapID); }

// World ids are kept in lower case throughout, which lets worldIsCompleted compare them with plain
// equality.
std::vector<std::string> lowerCased(std::vector<std::string> ids) {
  for (std::string& id : ids) id = AsciiCase::toLower(id);
  return ids;
}

}  // namespace

// Loading and saving.

void LevelProgress::load() {
  GameStateList progress(kProgressKey);
  // The clamp also bounds the padding loops below, whose length follows highestLevel_; a damaged
  // huge value would otherwise grow both lists without a sensible limit.
  highestLevel_ = std::clamp(progress.nextInt(0), 0, LevelController::kMaxLevelNumber);
  completedWorldIDs_ = lowerCased(progress.nextStringList());
  starState_.load();
  levelScores_ = GameStateList(kScoresKey).nextIntList();
  levelCompleteCounts_ = GameStateList(kCompletionsKey).nextIntList();
  padProgressLists();

  revisionCompleteCounts_.clear();
  GameStateList revisions(kRevisionCompletionsKey);
  // The stored pair count is trusted only as far as the list reaches: one state is the count
  // itself and each pair takes two. With 7 states and a stored count of 5, (7 - 1) / 2 = 3 pairs
  // are read.
  const int pairs = std::clamp(revisions.nextInt(0), 0, std::max(revisions.stateCount() - 1, 0) / 2);
  for (int i = 0; i < pairs; ++i) {
    std::string id = revisions.nextString("");
    const int count = revisions.nextInt(0);
    // Both values are read before this test, so a pair with an empty id is dropped without
    // shifting the pairs after it.
    if (!id.empty()) revisionCompleteCounts_.emplace_back(std::move(id), count);
  }
}

void LevelProgress::padProgressLists() {
  // Every level up to the highest has a score slot and counts as completed at least once.
  while (static_cast<int>(levelScores_.size()) <= highestLevel_) levelScores_.push_back(-1);
  while (static_cast<int>(levelCompleteCounts_.size()) < highestLevel_) levelCompleteCounts_.push_back(1);
}

// The push order here must match the read order in load(), since the values are told apart by
// position alone.
void LevelProgress::saveState() {
  GameStateList progress(kProgressKey);
  progress.reset();
  progress.pushState(highestLevel_);
  progress.pushListState(completedWorldIDs_);
  progress.save(false);

  starState_.saveState();
  writeIntList(kScoresKey, levelScores_);
  writeIntList(kCompletionsKey, levelCompleteCounts_);

  GameStateList revisions(kRevisionCompletionsKey);
  revisions.reset();
  // The number of pairs goes first because load() needs it to know how many id and count pairs
  // follow.
  revisions.pushState(static_cast<int>(revisionCompleteCounts_.size()));
  for (const auto& [id, count] : revisionCompleteCounts_) {
    revisions.pushState(id);
    revisions.pushState(count);
  }
  revisions.save(false);
}

// Saves at once, so the stored lists are emptied too and the next load() starts from level 0.
void LevelProgress::clearState() {
  highestLevel_ = 0;
  completedWorldIDs_.clear();
  starState_.clearState();
  levelScores_.clear();
  levelCompleteCounts_.clear();
  revisionCompleteCounts_.clear();
  saveState();
}

// Cloud merge.

void LevelProgress::registerMergeHandlers() {
  GameStateController* store = GameStateController::instance();
  if (store == nullptr) {
    KDebug::LogError("[LevelController] No game-state store; the progress is not merged with cloud copies");
    return;
  }
  // The catalogue may be gone when a copy arrives; its progress goes with it.
  const Ref<LevelController> self(&catalogue_);
  store->addCloudSaveMergeHandler(kProgressKey, [self](const std::string& cloud) {
    if (LevelController* catalogue = self.get()) catalogue->progress().mergeHighestLevel(cloud);
  });
  for (const char* key : {kScoresKey, kCompletionsKey}) {
    // The key is captured by value because the handler runs later, when the loop variable no
    // longer exists.
    store->addCloudSaveMergeHandler(key, [self, key](const std::string& cloud) {
      LevelController* catalogue = self.get();
      if (catalogue == nullptr) return;
      LevelProgress& progress = catalogue->progress();
      // This compares pointers, not text. It works because the loop takes its keys from the same
      // two constants.
      std::vector<int>& local = key == kScoresKey ? progress.levelScores_ : progress.levelCompleteCounts_;
      if (mergeHigherValues(local, key, cloud)) progress.saveState();
    });
  }
}

// Takes the higher level and the union of the completed worlds, so a merge never removes progress.
// An out-of-range level is skipped on its own; the worlds of that copy are still merged.
void LevelProgress::mergeHighestLevel(const std::string& cloudText) {
  GameStateList cloud(kProgressKey, cloudText);
  bool changed = false;
  const int cloudHighest = cloud.nextInt(0);
  if (cloudHighest > LevelController::kMaxLevelNumber) {
    KDebug::LogWarning("[LevelController] Ignoring the cloud copy's highest level " + std::to_string(cloudHighest));
  } else if (cloudHighest > highestLevel_) {
    highestLevel_ = cloudHighest;
    // A raised level needs new slots at once. Going from 3 to 5 adds unscored slots and completion
    // counts of 1 for the levels this device has not played.
    padProgressLists();
    changed = true;
  }
  for (const std::string& id : lowerCased(cloud.nextStringList())) {
    if (worldIsCompleted(id)) continue;
    completedWorldIDs_.push_back(id);
    changed = true;
  }
  if (changed) saveState();
}

// Keeps the larger value slot by slot and appends what the local list lacks. Local {500, -1} with
// cloud {400, 900, 50} becomes {500, 900, 50}. Completion counts are not summed, so merging the
// same copy twice changes nothing the second time.
bool LevelProgress::mergeHigherValues(std::vector<int>& local, std::string_view key, const std::string& cloudText) {
  const std::vector<int> values = GameStateList(std::string(key), cloudText).nextIntList();
  bool changed = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i >= local.size()) {
      local.push_back(values[i]);
      changed = true;
    } else if (values[i] > local[i]) {
      local[i] = values[i];
      changed = true;
    }
  }
  return changed;
}

// Queries.

int LevelProgress::highestLevelUnlocked() { return highestLevelUnlocked(shownMap()); }

// The next level after the highest completed one, held at the last available: 12 completed of 40
// gives 13, and 40 of 40 gives 40. An event map without a current event answers 1.
int LevelProgress::highestLevelUnlocked(std::optional<std::string_view> mapID) {
  if (!isMainMap(mapID)) {
    // Dereferencing mapID here, as in the other event branches, relies on isMainMap accepting an
    // absent map as the main one.
    const auto event = LevelNeighbours::current().currentEventProgress(*mapID);
    return event ? std::min(event->highestLevelCompleted + 1, event->maxLevel) : 1;
  }
  const int available = highestAvailableLevel(mapID);
  return highestLevel_ < available ? highestLevel_ + 1 : available;
}

int LevelProgress::highestAvailableLevel(std::optional<std::string_view> mapID) {
  if (!isMainMap(mapID)) return LevelNeighbours::current().eventHighestAvailableLevel(*mapID);
  return EnvironmentController::instance().intForKey("max level number in release", 0);
}

// The string from shownMap() lives until the end of this statement, so the view passed to the
// overload stays valid during the call.
int LevelProgress::highestLevelCompleted() { return highestLevelCompleted(shownMap()); }

int LevelProgress::highestLevelCompleted(std::optional<std::string_view> mapID) {
  if (isMainMap(mapID)) return highestLevel_;
  const auto event = LevelNeighbours::current().currentEventProgress(*mapID);
  return event ? event->highestLevelCompleted : 0;
}

bool LevelProgress::levelIsUnlocked(int levelNumber, std::optional<std::string_view> mapID) {
  if (!isMainMap(mapID)) return LevelNeighbours::current().eventLevelIsUnlocked(levelNumber, *mapID);
  if (levelNumber == 1) return true;
  // At most one level past the highest completed can be open: with 12 completed, 13 may be and 14
  // is not.
  if (levelNumber > highestLevel_ + 1) return false;
  const LevelNeighbours& neighbours = LevelNeighbours::current();
  // A chat or chest that follows the previous level holds this one back until seen; none counts as
  // seen. The check also applies to levels already completed.
  if (neighbours.narrativeChatSeenAfterLevel(levelNumber - 1).value_or(true) == false) return false;
  return neighbours.mapChestSeenAfterLevel(levelNumber - 1).value_or(true);
}

bool LevelProgress::starForLevel(int levelNumber, std::optional<std::string_view> mapID, int starNumber) {
  if (!isMainMap(mapID)) return LevelNeighbours::current().eventStarForLevel(levelNumber, *mapID, starNumber);
  return starState_.starIsAchievedForLevel(levelNumber, starNumber);
}

int LevelProgress::totalStarsEarnedOnLevel(int levelNumber, std::optional<std::string_view> mapID) {
  int stars = 0;
  for (int star = 1; star <= 3; ++star) stars += starForLevel(levelNumber, mapID, star) ? 1 : 0;
  return stars;
}

// Both end levels count, so a world from 11 to 20 covers ten levels. The stars are read from the
// main map whatever map is shown.
int LevelProgress::starsEarnedInWorld(const WorldMeta* world) {
  if (world == nullptr) return 0;
  int stars = 0;
  for (int level = world->startLevel; level <= world->endLevel; ++level)
    stars += totalStarsEarnedOnLevel(level, "main");
  return stars;
}

// With the default of 3 per level, a ten-level world needs 30 stars. A null world gives false.
bool LevelProgress::hasAllStarsInWorld(const WorldMeta* world) {
  const int perLevel = EnvironmentController::instance().intForKey("max stars per level", 3);
  return world != nullptr && starsEarnedInWorld(world) >= world->totalLevels() * perLevel;
}

// Returns -1 for a level without a slot, the same value as an unscored slot, so callers can treat
// both as no score.
int LevelProgress::scoreForLevel(const LevelMeta& level) const {
  if (level.isEventLevel) return LevelNeighbours::current().eventScoreForLevel(level);
  const int index = level.levelNumber - 1;
  if (index < 0 || index >= static_cast<int>(levelScores_.size())) return -1;
  return levelScores_[index];
}

int LevelProgress::timesLevelHasBeenCompleted(int levelNumber, std::optional<std::string_view> revision,
                                              std::optional<std::string_view> mapID) const {
  if (!isMainMap(mapID)) {
    return LevelNeighbours::current().timesEventLevelHasBeenCompleted(levelNumber, revision.value_or(""), *mapID);
  }
  if (levelNumber < 1) return 0;
  if (!revision || revision->empty()) {
    const std::size_t index = static_cast<std::size_t>(levelNumber - 1);
    return index < levelCompleteCounts_.size() ? levelCompleteCounts_[index] : 0;
  }
  // Revision counts are looked up by number plus revision, such as "12b", while levelWasCompleted
  // files them under levelID. The two must be spelled alike, letter case included, for a count to
  // be found.
  const std::string id = std::to_string(levelNumber) + std::string(*revision);
  for (const auto& [key, count] : revisionCompleteCounts_) {
    if (key == id) return count;
  }
  return 0;
}

// The highest star whose score is reached wins, even if a lower one is not. With needs of 100, 200
// and 300, a score of 250 gives 2; a score of 50 gives 1 if the level was beaten, else 0.
int LevelProgress::starsForScoreOnLevel(const LevelMeta& level, int score, bool didBeatLevel) {
  int stars = 0;
  for (int star = 1; star <= 3; ++star) {
    if (score >= level.scoreNeededForStar(star)) stars = star;
  }
  return didBeatLevel ? std::max(stars, 1) : stars;
}

// Looks at levels 1 to levelCount() - 1 and answers with the last of them when all have their
// third star: 101 records mean levels 1 to 100.
int LevelProgress::levelNumberForFirstLevelWithoutThreeStars() {
  const int records = static_cast<int>(catalogue_.levelCount());
  const std::optional<std::string> map = shownMap();
  for (int level = 1; level < records; ++level) {
    if (!starForLevel(level, map, 3)) return level;
  }
  return records - 1;
}

bool LevelProgress::hasEnoughStarsToOpenChest() {
  if (!catalogue_.hasBooted()) return false;
  const std::optional<int> stars = LevelNeighbours::current().directorStarCount();
  if (!stars) return false;
  // The chest spends its requirement from the wallet when collected, so the wallet already leaves
  // out the chests opened ("scd_scc" only counts them).
  int requirement = EnvironmentController::instance().intForKey("star chest star requirement", 20);
  // A setting of zero or less would open the chest with an empty wallet, so it falls back to 20.
  if (requirement <= 0) requirement = 20;
  return *stars >= requirement;
}

bool LevelProgress::worldIsCompleted(std::string_view worldID) const {
  const std::string id = AsciiCase::toLower(worldID);
  return std::find(completedWorldIDs_.begin(), completedWorldIDs_.end(), id) != completedWorldIDs_.end();
}

// True once the world's last level is completed and until the world is recorded as complete, so it
// can be asked repeatedly without completing a world twice.
bool LevelProgress::worldShouldComplete(const WorldMeta& world) const {
  KDebug::LogGreen("worldShouldComplete " + world.worldID + " " + std::to_string(highestLevel_) + " " +
                   std::to_string(world.endLevel));
  return !worldIsCompleted(world.worldID) && highestLevel_ >= world.endLevel;
}

LevelProgress::WorldRef LevelProgress::currentWorld() const {
  const MappedList<WorldRef>& worlds = catalogue_.worlds();
  if (worlds.Count() == 0) return nullptr;
  // The number of completed worlds serves as the position of the next one, which assumes worlds
  // are completed in catalogue order. Three completed gives worlds[3], the fourth; once all are
  // done the last world stays current.
  const std::size_t position = completedWorldIDs_.size();
  return position < worlds.Count() ? worlds[position] : worlds.lastItem();
}

bool LevelProgress::narrativeMapButtonIsUnlocked(int unlockedAfterLevel) {
  const int unlocked = highestLevelUnlocked();
  // The first test holds when no further level is left to unlock, and then opens every button.
  // Otherwise, with 12 completed and 13 unlocked, a button set after level 12 is open and one set
  // after 13 is not.
  return highestLevelCompleted() >= unlocked || unlockedAfterLevel < unlocked;
}

// True only for the button tied to the last level of the current world on the main map; 0 is
// treated as no level.
bool LevelProgress::narrativeButtonIsShowingRozazer(int unlockAfterLevel) {
  if (unlockAfterLevel == 0 || !isMainMap(shownMap())) return false;
  const WorldRef world = currentWorld();
  return world && unlockAfterLevel == world->endLevel;
}

// Changes.

int LevelProgress::levelWasCompletedWithScore(const LevelMeta& level, int score) {
  if (!isMainMap(level.mapId)) return LevelNeighbours::current().eventLevelWasCompletedWithScore(level, score);
  starState_.setStarForLevel(level.levelNumber, 1, true);
  highestLevel_ = std::max(highestLevel_, level.levelNumber);
  int result = 1;
  for (int star = 2; star <= 3; ++star) {
    // A missed star does not end the loop, so each star is judged by its own score and the result
    // is the highest one reached.
    if (score < level.scoreNeededForStar(star)) continue;
    starState_.setStarForLevel(level.levelNumber, star, true);
    result = star;
  }
  if (result == 3) LevelNeighbours::current().tryAwardHeroStar(level.levelNumber);
  return result;
}

void LevelProgress::levelWasCompleted(const LevelRef& level, int score) {
  if (!level) return;
  if (std::max(levelWasCompletedWithScore(*level, score), 1) >= 3) {
    // The payload is the shared pointer itself, so a listener must cast the std::any to that type.
    // It is posted before the score and count below change.
    NotificationServer::instance().postNotification("LevelWasThreeStared", std::any(level));
  }
  if (!level->isEventLevel && level->levelNumber < 1) {
    // An id that reads as no number ("12d") has no slot in the score and count lists.
    KDebug::LogWarning("[LevelController] Level " + level->levelID + " has no level number; its score is not kept");
    // Stars and the highest level may already have changed above, so they are saved even though
    // the score is dropped.
    saveState();
    return;
  }
  // Only a strictly better score is written. An unscored level reads as -1, so a first score of 0
  // is still kept.
  if (scoreForLevel(*level) < score) updateScoreForLevel(level.get(), score);

  // A revision counts under its own id and leaves the count of the plain level number untouched.
  if (level->isRevision) {
    const auto found = std::find_if(revisionCompleteCounts_.begin(), revisionCompleteCounts_.end(),
                                    [&](const auto& entry) { return entry.first == level->levelID; });
    if (found == revisionCompleteCounts_.end()) {
      revisionCompleteCounts_.emplace_back(level->levelID, 1);
    } else {
      ++found->second;
    }
  } else if (!level->isEventLevel) {
    // Skipped levels are filled in as completed once, as padding does. With two counts stored,
    // finishing level 5 has index 4: two 1s fill the gap and a third is level 5's own.
    const std::size_t index = static_cast<std::size_t>(level->levelNumber - 1);
    while (levelCompleteCounts_.size() < index) levelCompleteCounts_.push_back(1);
    if (levelCompleteCounts_.size() == index) {
      levelCompleteCounts_.push_back(1);
    } else {
      ++levelCompleteCounts_[index];
    }
  }
  saveState();
}

// Overwrites the slot without comparing or saving; levelWasCompleted does both around this call.
void LevelProgress::updateScoreForLevel(const LevelMeta* level, int score) {
  if (level == nullptr) return;
  if (level->isEventLevel) {
    LevelNeighbours::current().updateEventScoreForLevel(*level, score);
    return;
  }
  if (level->levelNumber < 1) return;
  while (static_cast<int>(levelScores_.size()) <= level->levelNumber) levelScores_.push_back(-1);
  levelScores_[level->levelNumber - 1] = score;
}

// Returns true only when the id was new, which tells the callers whether to save and notify.
bool LevelProgress::appendCompletedWorld(const WorldMeta& world) {
  const std::string id = AsciiCase::toLower(world.worldID);
  if (id.empty() || worldIsCompleted(id)) return false;
  completedWorldIDs_.push_back(id);
  return true;
}

void LevelProgress::worldDidComplete(std::string_view worldID) {
  const WorldRef world = catalogue_.worldWithID(worldID);
  if (!world || !appendCompletedWorld(*world)) return;
  // Saved before the notification, so listeners that react to it find the world already stored as
  // complete.
  saveState();
  NotificationServer::instance().postNotification("WorldCompleted", std::any(world));
}

// Unlike worldDidComplete, this saves once after the loop, so several worlds cost one write.
// Worlds already recorded are passed over and send no second notification.
void LevelProgress::completeWorldsUpToLevel(int maxLevelToComplete) {
  bool appended = false;
  for (const WorldRef& world : catalogue_.worlds()) {
    if (world->endLevel > maxLevelToComplete || !appendCompletedWorld(*world)) continue;
    appended = true;
    NotificationServer::instance().postNotification("WorldCompleted", std::any(world));
  }
  if (appended) saveState();
}

void LevelProgress::uncompleteHighestLevel() {
  const std::optional<std::string> map = shownMap();
  const LevelRef level = catalogue_.levelWithNumber(highestLevelCompleted(map), std::nullopt, map);
  if (!level) return;
  // Takes back the stars and the level only. On the main map with 12 completed, level 12 loses its
  // three stars and 11 becomes the highest; its score, its count and the completed worlds stay.
  for (int star = 1; star <= 3; ++star) starState_.setStarForLevel(level->levelNumber, star, false);
  highestLevel_ = std::max(level->levelNumber - 1, 0);
  saveState();
}

void LevelProgress::dumpLevelStars() const { KDebug::LogSeaFoam(starState_.dumpAllLevels()); }

}  // namespace carom
