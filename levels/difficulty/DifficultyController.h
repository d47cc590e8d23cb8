#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "levels/difficulty/PlayerDifficultyMeta.h"

namespace carom {

class Command;

// The dynamic difficulty: one level down after a streak of losses, one up after a streak of wins,
// with the generator parameters of each level from configuration. Results count only once the
// unlock flag dynamicDifficulty is unlocked. Stored on "plydff" as current difficulty, history
// length and history word (bit k: the (k + 1)-th most recent result, 1 for a win). Booted by the
// level catalogue. Main thread only.
class DifficultyController : public SingletonComponent<DifficultyController> {
 public:
  static constexpr int kMaxHistory = 16;

  // Registers "definePlayerDifficulty" and reads the stored state.
  void bootstrap();
  void definePlayerDifficulty(const Command& line);
  const PlayerDifficultyMeta* metaForDifficulty(PlayerDifficulty level) const;
  // The parameters at the difficulty to use now; none when that level has none or no controller
  // exists.
  static std::optional<PlayerDifficultyMeta> currentDifficultyInformation();
  // Adapts the difficulty to the streak first. An empty history answers normal and keeps the stored
  // level, so the level built right after a change is built at normal.
  PlayerDifficulty checkDifficulty();

  // Told by the director; nothing while the unlock flag is locked.
  static void levelWasCompleted();
  static void levelWasFailed();
  void levelDone(bool success);

  void loadList();
  void setList();
  void pruneLevelHistory();
  void clearLevelHistory();
  void saveState();

  PlayerDifficulty currentDifficulty() const { return static_cast<PlayerDifficulty>(currentDifficulty_); }
  int levelCount() const { return levelCount_; }
  const std::vector<bool>& levelHistoryList() const { return levelHistoryList_; }

 private:
  static bool isLocked();
  void changeDifficulty(int step);

  std::uint32_t levelHistory_ = 0;
  int currentDifficulty_ = static_cast<int>(PlayerDifficulty::normal);
  std::vector<bool> levelHistoryList_;
  int levelCount_ = 0;
  std::map<PlayerDifficulty, PlayerDifficultyMeta> difficultyMap_;
};

}  // namespace carom
