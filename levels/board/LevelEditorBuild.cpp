/*
 * Works through the shared board factory: two operations have it compose row records, to total a
 * score or to return the rows, and the third scans the pool's active blocks for shared cells. Both
 * composing paths pass false for the counter reset, so counters carry from row to row and rows
 * must be taken in order. They also change factory state, the level sets in one and the row total
 * in the other.
 */
#include "levels/board/LevelEditorBuild.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "levels/board/LevelBuildState.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

std::int32_t LevelEditorBuild::calculateMinimumLevelScore(const std::vector<std::string>& levelSetList,
                                                          std::int32_t hpOffset) {
  board_.clearLevelSets();
  for (const std::string& entry : levelSetList) board_.addLevelSet(entry);
  std::int32_t sum = 0;
  for (std::size_t r = 0; r < board_.levelSetIDs.size(); ++r) {
    const auto levelRow = board_.build().levelRowAt(static_cast<std::int32_t>(r));
    if (!levelRow) continue;
    for (const BlockMeta& meta : board_.buildRowMeta(*levelRow, false)) {
      if (!BlockKinds::blockTypeIsSolid(meta.blockType)) continue;
      // Rows count from 0 here, one lower than in play.
      const std::int32_t hp = ProceduralLevelFactory::hitPointsForBlock(static_cast<std::int32_t>(r), hpOffset,
                                                                        meta.blockType, *levelRow, nullptr);
      sum += hp;
      // The integer division is raised to at least 1 before the random factor: 12 hit points give
      // 2, and 3 give 1. Estimates can therefore differ between calls.
      if (meta.blockType == BlockType::scatter) sum += std::max(hp / 5, 1) * KuldraRandom::Range(1, 5);
      if (meta.blockType == BlockType::pinata) sum += std::max(hp / 2, 1) * KuldraRandom::Range(1, 5);
      if ((meta.blockType == BlockType::jelly || meta.blockType == BlockType::hermit) &&
          meta.blockTypeSecondary != BlockType::none) {
        // A held block counts the same hit points again, so a filled jelly of 10 adds 20.
        sum += hp;
      }
    }
  }
  board_.clearLevelSets();
  return sum;
}

std::vector<std::vector<BlockMeta>> LevelEditorBuild::buildLevelInEditor(std::optional<std::string_view> levelName) {
  if (!levelName) return {};
  // The loop reads this total after resetFactory, so the reset must leave it alone.
  state_.rowTotalForSuccess = board_.rowsInLevelSet(*levelName);
  board_.resetFactory();
  std::vector<std::vector<BlockMeta>> rows;
  for (std::int32_t r = 0; r < state_.rowTotalForSuccess; ++r) {
    const auto levelRow = board_.blockRowControl.levelRowFor(*levelName, r);
    // A row without a record still gets an empty entry, keeping result index and row number equal.
    rows.push_back(levelRow ? board_.buildRowMeta(*levelRow, false) : std::vector<BlockMeta>{});
  }
  return rows;
}

void LevelEditorBuild::checkForDoubleUpBlocks() const {
  std::map<std::string, std::vector<BlockType>> cells;
  for (const PooledBlock* block : board_.blockPool.activeBlocks) {
    if (block->rowInPlayfield > 7) continue;
    const std::string key = std::to_string(block->rowInPlayfield) + "," + std::to_string(block->liveColumn());
    auto& types = cells[key];
    types.push_back(block->pooledType());
    // Logging starts at the second block and repeats for each further one, so three in a cell give
    // two messages, the last listing all three kinds.
    if (types.size() < 2) continue;
    std::string message = "[DOUBLE BLOCK] double block at '" + key + "' in level '" + board_.currentLevelID + "'";
    for (const BlockType type : types) message += " BlockType: " + BlockKinds::memberName(type);
    KDebug::LogError(message);
  }
}

}  // namespace carom
