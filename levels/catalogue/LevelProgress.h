#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "levels/progress/StarsCompletedState.h"

namespace carom {

class LevelController;

// The player's progress through the levels: the highest main-map level completed, the worlds
// completed, the stars, best scores and completion counts per level, kept in the game-state store
// and merged with cloud copies. Event maps answer through the catalogue's neighbours. Owned by the
// level catalogue, whose worlds and levels it reads. Main thread only.
class LevelProgress {
 public:
  using LevelRef = std::shared_ptr<LevelMeta>;
  using WorldRef = std::shared_ptr<WorldMeta>;

  explicit LevelProgress(LevelController& catalogue) : catalogue_(catalogue) {}
  LevelProgress(const LevelProgress&) = delete;
  LevelProgress& operator=(const LevelProgress&) = delete;

  void load();
  // Merges the cloud copies of the stored lists as they arrive.
  void registerMergeHandlers();

  // Queries (main map here, event maps through LevelNeighbours).
  int highestLevelUnlocked();
  int highestLevelUnlocked(std::optional<std::string_view> mapID);
  int highestAvailableLevel(std::optional<std::string_view> mapID);
  int highestLevelCompleted();
  int highestLevelCompleted(std::optional<std::string_view> mapID);
  bool levelIsUnlocked(int levelNumber, std::optional<std::string_view> mapID);
  bool starForLevel(int levelNumber, std::optional<std::string_view> mapID, int starNumber);
  int totalStarsEarnedOnLevel(int levelNumber, std::optional<std::string_view> mapID);
  int starsEarnedInWorld(const WorldMeta* world);
  bool hasAllStarsInWorld(const WorldMeta* world);
  int totalStarsEarned() const { return starState_.totalStars(); }
  StarsCompletedState::LevelStats getStarLevelStats() const { return starState_.calculateAllLevelStats(); }
  int scoreForLevel(const LevelMeta& level) const;
  int timesLevelHasBeenCompleted(int levelNumber, std::optional<std::string_view> revision,
                                 std::optional<std::string_view> mapID) const;
  static int starsForScoreOnLevel(const LevelMeta& level, int score, bool didBeatLevel);
  int levelNumberForFirstLevelWithoutThreeStars();
  bool hasEnoughStarsToOpenChest();
  int totalSelfiesEarned() const { return static_cast<int>(completedWorldIDs_.size()); }
  bool worldIsCompleted(std::string_view worldID) const;
  bool worldShouldComplete(const WorldMeta& world) const;
  WorldRef currentWorld() const;
  bool narrativeMapButtonIsUnlocked(int unlockedAfterLevel);
  bool narrativeButtonIsShowingRozazer(int unlockAfterLevel);

  // Changes.
  void levelWasCompleted(const LevelRef& level, int score);
  int levelWasCompletedWithScore(const LevelMeta& level, int score);
  void updateScoreForLevel(const LevelMeta* level, int score);
  void worldDidComplete(std::string_view worldID);
  void completeWorldsUpToLevel(int maxLevelToComplete);
  void uncompleteHighestLevel();
  void clearState();
  void saveState();
  void dumpLevelStars() const;

  int highestLevel() const { return highestLevel_; }
  const std::vector<std::string>& completedWorldIDs() const { return completedWorldIDs_; }
  const std::vector<int>& levelScores() const { return levelScores_; }
  const std::vector<int>& levelCompleteCounts() const { return levelCompleteCounts_; }

 private:
  void padProgressLists();
  void mergeHighestLevel(const std::string& cloudText);
  static bool mergeHigherValues(std::vector<int>& local, std::string_view key, const std::string& cloudText);
  bool appendCompletedWorld(const WorldMeta& world);

  LevelController& catalogue_;
  StarsCompletedState starState_{"lvstz"};
  int highestLevel_ = 0;
  std::vector<std::string> completedWorldIDs_;
  std::vector<int> levelScores_;
  std::vector<int> levelCompleteCounts_;
  std::vector<std::pair<std::string, int>> revisionCompleteCounts_;
};

}  // namespace carom
