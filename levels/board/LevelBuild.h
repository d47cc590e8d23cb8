#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/board/PooledBlock.h"
#include "levels/board/RowClearChecker.h"
#include "levels/difficulty/PlayerDifficultyMeta.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "levels/rows/BlockMeta.h"
#include "levels/rows/LevelRowMeta.h"
#include "levels/rows/LevelSetIndicator.h"

namespace carom {

class LevelMeta;
class ProceduralLevelFactory;
struct LevelBuildState;

// The build of a level's board: its level sets, every row composed and built hidden at level start
// (seeded or not), the blocks' hit points, the mechanics built once their inner kinds are known, and
// the objective blocks added or taken out to match the level's count. A part of the board factory,
// which forwards these operations here; it fills the factory's rows and pool.
class LevelBuild {
 public:
  using Row = RowClearChecker<PooledBlock>;

  LevelBuild(ProceduralLevelFactory& board, LevelBuildState& state) : board_(board), state_(state) {}
  LevelBuild(const LevelBuild&) = delete;
  LevelBuild& operator=(const LevelBuild&) = delete;

  std::vector<BlockMeta> buildRowMeta(const LevelRowMeta& levelRow, bool resetCountersFirst);
  static std::int32_t hitPointsForBlock(std::int32_t rowCount, std::int32_t baseHPOffset, BlockType blockType,
                                        const LevelRowMeta& levelRow, const PlayerDifficultyMeta* diffMeta);
  void setHitPoints(PooledBlock& theBlock, const LevelRowMeta& levelRow);

  void resetLevel(const LevelMeta& theLevel);
  void addLevelSet(std::optional<std::string_view> levelSetString);
  void buildAllRows();
  void buildAllRows(std::uint64_t seed);
  void buildAllRows(std::string_view seed);
  BlockType GetSecondaryBlockType(BlockType blockType);
  std::int32_t rowsInLevelSet(std::string_view levelSetID);
  bool levelSetHasProceduralContent(std::string_view levelSetID);
  // The row record of a row of the level, by its index in the level's row list.
  std::shared_ptr<LevelRowMeta> levelRowAt(std::int32_t rowIndex);

 private:
  void buildRow(std::int32_t rowIndex, const LevelSetIndicator& indicator, Row& rowChecker);
  void buildBlock(BlockMeta& blockMeta, const LevelRowMeta* levelRow, Row* rowChecker, bool deactivateBlockOnCreation);
  void buildDelayedBlocks();
  bool isBlockValidForObjectiveType(const PooledBlock& block, BlockType objectiveType) const;
  void addOrRemoveObjectivesFromLevel();
  void addObjectivesToLevel(std::int32_t count);
  void removeObjectivesFromLevel(std::int32_t count);
  bool makeObjective(PooledBlock* block);
  bool makeFirstPossibleObjective();
  // Replaces a to-come block and keeps the replacement hidden; false when nothing came back.
  bool replaceHiddenBlock(PooledBlock* block, BlockType newType, BlockTreasureType newTreasure);

  ProceduralLevelFactory& board_;
  LevelBuildState& state_;
};

}  // namespace carom
