#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/collections/MappedList.h"
#include "engine/slots/ServiceSlot.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/LevelProgress.h"
#include "levels/catalogue/TimedPaletteSwaps.h"
#include "levels/catalogue/WorldMeta.h"
#include "levels/progress/StarsCompletedState.h"

namespace carom {

class Command;

// The catalogue of worlds and levels and the player's progress on the main map. Levels and worlds
// arrive as configuration lines (the "bootstrap" block, remote configuration, baked level resources);
// levels of event maps keep their progress with the events (LevelNeighbours). Main thread only.
class LevelController : public SingletonComponent<LevelController> {
 public:
  using LevelRef = std::shared_ptr<LevelMeta>;
  using WorldRef = std::shared_ptr<WorldMeta>;

  // Highest level number a saved or cloud progress may claim; the lists are padded up to it.
  static constexpr int kMaxLevelNumber = 100000;

  // Set by the level editor before a test play, read when the level ends.
  static inline bool shouldReturnToLevelEditorOnLevelFinish = false;

  // Installs the catalogue's answers to the base services' highest-level questions.
  LevelController();

  // First boot step: registers the level commands, loads the progress, boots the difficulty and
  // registers the cloud merge handlers; the state store boots earlier in the chain. Second: links
  // the levels to their worlds.
  void bootstrap();
  void bootstrapDidComplete();
  bool hasBooted() const { return hasBooted_; }
  bool enableSkullIconsOnHardLevels() const { return enableSkullIconsOnHardLevels_; }

  // Catalogue.
  void defineWorld(Command& line);
  void defineLevel(Command& line, int version);
  LevelRef levelWithNumber(int levelNumber, std::optional<std::string_view> rev, std::optional<std::string_view> mapId);
  LevelRef levelWithName(std::string_view name);
  bool levelWithNameExists(std::string_view name) const;
  LevelRef loadLevelFromResources(std::string_view name);
  void removeLevelWithName(std::string_view name) { levelMap_.remove(name); }
  std::vector<LevelRef> allLevels() const { return {levelMap_.begin(), levelMap_.end()}; }
  LevelRef generatePlaceholderLevel(std::string_view levelID);
  LevelRef generatePlaceholderLevel(int levelNumber, std::string_view rev, std::string_view mapID);
  WorldRef worldForLevelNumber(int levelNumber) const;
  WorldRef worldWithID(std::string_view id) const;
  std::vector<std::string> allWorldIDs() const { return worldMap_.keys(); }
  std::vector<WorldRef> sortedWorlds() const { return {worldMap_.begin(), worldMap_.end()}; }
  std::vector<std::string> levelsContainingSet(std::string_view setID) const;
  bool isLevelHard(std::string_view levelID) const;
  void markLevelHard(std::string_view levelID, bool isHard);
  void clearHardLevelEntry(std::string_view levelID) { markLevelHard(levelID, false); }
  // False when the level is not found.
  bool isDocBlockInLevel(int levelNumber, std::optional<std::string_view> rev, std::optional<std::string_view> mapID);
  static std::vector<std::string> levelBoostRecommendations(const LevelMeta* level);
  static int totalMovesForLevel(const LevelMeta& level) { return level.rowsToStar(3); }
  static int maxStarsForLevel(const LevelMeta&) { return 3; }
  static bool isMainMap(std::optional<std::string_view> mapId);
  // The level editor inside the running game, from the top bar: a developer build has one, a
  // release build none (loading it then does nothing).
  static bool hasEditTool();
  void loadEditTool();

  // Timed palette swaps ("defineTimedPaletteSwap").
  bool isPaletteSwapActive(std::string_view paletteId) const { return paletteSwaps_.isPaletteSwapActive(paletteId); }
  std::vector<std::string> allPaletteIds() const { return paletteSwaps_.allPaletteIds(); }
  void forcePalettesActive(std::string_view paletteId) { paletteSwaps_.forcePalettesActive(paletteId); }
  void clearActivePalettes() { paletteSwaps_.clearActivePalettes(); }
  const TimedPaletteSwaps& paletteSwaps() const { return paletteSwaps_; }

  // Level ids: "_" separates the map, a trailing "a", "b" or "c" is the revision.
  static std::optional<std::string> mapComponentOfID(std::string_view id);
  static std::string configIDComponentsOfID(std::string_view id);
  static int numberComponentOfID(std::string_view id);
  static std::string baseComponentsOfID(std::string_view id);
  static std::optional<std::string> revisionComponentOfID(std::string_view id);
  bool levelHasRevisions(const LevelMeta& level) const;
  std::vector<std::string> existingRevisionsForLevel(std::string_view id) const;
  std::optional<std::string> nextAvailableRevision(std::string_view id) const;
  static LevelObjectiveMode fastParseLevelObjective(std::optional<std::string_view> text,
                                                    LevelObjectiveMode defaultValue);

  // The commands a baked level resource may run; the row and table commands add themselves here.
  static std::set<std::string, std::less<>>& bakedLevelCommands();
  // Baked ids become file names: lower-case letters, digits and "_" only.
  static bool isSafeBakedLevelName(std::string_view name);

  // The player's progress, and the progress operations the game asks of the catalogue.
  LevelProgress& progress() { return progress_; }
  const LevelProgress& progress() const { return progress_; }
  int highestLevelUnlocked() { return progress_.highestLevelUnlocked(); }
  int highestLevelUnlocked(std::optional<std::string_view> mapID) { return progress_.highestLevelUnlocked(mapID); }
  int highestAvailableLevel(std::optional<std::string_view> mapID) { return progress_.highestAvailableLevel(mapID); }
  int highestLevelCompleted() { return progress_.highestLevelCompleted(); }
  int highestLevelCompleted(std::optional<std::string_view> mapID) { return progress_.highestLevelCompleted(mapID); }
  bool levelIsUnlocked(int levelNumber, std::optional<std::string_view> mapID) {
    return progress_.levelIsUnlocked(levelNumber, mapID);
  }
  bool starForLevel(int levelNumber, std::optional<std::string_view> mapID, int starNumber) {
    return progress_.starForLevel(levelNumber, mapID, starNumber);
  }
  int totalStarsEarnedOnLevel(int levelNumber, std::optional<std::string_view> mapID) {
    return progress_.totalStarsEarnedOnLevel(levelNumber, mapID);
  }
  int starsEarnedInWorld(const WorldMeta* world) { return progress_.starsEarnedInWorld(world); }
  bool hasAllStarsInWorld(const WorldMeta* world) { return progress_.hasAllStarsInWorld(world); }
  int totalStarsEarned() const { return progress_.totalStarsEarned(); }
  StarsCompletedState::LevelStats getStarLevelStats() const { return progress_.getStarLevelStats(); }
  int scoreForLevel(const LevelMeta& level) const { return progress_.scoreForLevel(level); }
  int timesLevelHasBeenCompleted(int levelNumber, std::optional<std::string_view> revision,
                                 std::optional<std::string_view> mapID) const {
    return progress_.timesLevelHasBeenCompleted(levelNumber, revision, mapID);
  }
  static int starsForScoreOnLevel(const LevelMeta& level, int score, bool didBeatLevel) {
    return LevelProgress::starsForScoreOnLevel(level, score, didBeatLevel);
  }
  int levelNumberForFirstLevelWithoutThreeStars() { return progress_.levelNumberForFirstLevelWithoutThreeStars(); }
  bool hasEnoughStarsToOpenChest() { return progress_.hasEnoughStarsToOpenChest(); }
  int totalSelfiesEarned() const { return progress_.totalSelfiesEarned(); }
  bool worldIsCompleted(std::string_view worldID) const { return progress_.worldIsCompleted(worldID); }
  bool worldShouldComplete(const WorldMeta& world) const { return progress_.worldShouldComplete(world); }
  WorldRef currentWorld() const { return progress_.currentWorld(); }
  bool narrativeMapButtonIsUnlocked(int unlockedAfterLevel) {
    return progress_.narrativeMapButtonIsUnlocked(unlockedAfterLevel);
  }
  bool narrativeButtonIsShowingRozazer(int unlockAfterLevel) {
    return progress_.narrativeButtonIsShowingRozazer(unlockAfterLevel);
  }
  void levelWasCompleted(const LevelRef& level, int score) { progress_.levelWasCompleted(level, score); }
  void worldDidComplete(std::string_view worldID) { progress_.worldDidComplete(worldID); }
  void completeWorldsUpToLevel(int maxLevelToComplete) { progress_.completeWorldsUpToLevel(maxLevelToComplete); }
  void clearState() { progress_.clearState(); }

  // What the progress reads of the catalogue.
  const MappedList<WorldRef>& worlds() const { return worldMap_; }
  std::size_t levelCount() const { return levelMap_.Count(); }

 private:
  void registerCommands();
  void boostRecommendationLine(Command& line);
  void sortWorlds();
  void linkLevelsToWorlds();

  LevelProgress progress_{*this};
  std::unordered_map<std::string, bool, AsciiCaseHash, AsciiCaseEqual> hardLevels_;
  TimedPaletteSwaps paletteSwaps_;
  bool hasBooted_ = false;
  bool enableSkullIconsOnHardLevels_ = true;
  MappedList<WorldRef> worldMap_{8};
  MappedList<LevelRef> levelMap_{8};
  // Baked resources being run, so a line that asks for its own level does not load it again.
  std::set<std::string, std::less<>> loadingBakedLevels_;
  // Event maps whose borrowed level is being looked up, so two events that name each other end.
  std::set<std::string, std::less<>> borrowingMaps_;
  SlotHandle highestLevelsSlot_;
};

}  // namespace carom
