#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "levels/board/BlockShuffleConfig.h"
#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"
#include "levels/rows/BlockMeta.h"
#include "platform/core/Routine.h"

namespace carom {

class Component;
class ProceduralLevelFactory;
struct LevelBuildState;

// What the board does to blocks already on it: replacing one, inserting one at once or flying in
// from a parent, the polymorph's picks, the shuffles, destroying every block and dropping the
// destroyed ones back in. A part of the board factory, which forwards these operations here; it
// reads and moves the factory's rows and pool.
class BoardTransforms {
 public:
  BoardTransforms(ProceduralLevelFactory& board, LevelBuildState& state) : board_(board), state_(state) {}
  BoardTransforms(const BoardTransforms&) = delete;
  BoardTransforms& operator=(const BoardTransforms&) = delete;

  PooledBlock* replaceBlock(PooledBlock* oldBlock, BlockType newBlockType, BlockTreasureType newTreasureType,
                            float newRotation, bool randomRotation);
  PooledBlock* instantInsertBlockAt(BlockType newType, std::int32_t hp, std::int32_t rowInPlayfield,
                                    std::int32_t column, bool randomiseRotation);
  PooledBlock* insertBlockAt(BlockType newType, BlockTreasureType treasureType, std::int32_t hp,
                             std::int32_t oldRowInPlayfield, std::int32_t oldColumn, std::int32_t newRowInPlayfield,
                             std::int32_t newColumn, const PooledBlock* parentBlock);
  PooledBlock* makeBlockForTestingPurposes(BlockType newType);
  std::vector<PooledBlock*> getBlocksToPolymorph(std::int32_t blockCount,
                                                 const std::vector<BlockType>& blockTypesToIgnore,
                                                 const PooledBlock* destroyedPolymorphBlock);
  bool shuffleAllActiveBlocks(std::int32_t shuffleLoopAttempts);
  void shuffleAllActiveBlocks(const BlockShuffleConfig& blockShuffleConfig, std::int32_t shuffleLoopAttempts);
  void forceDestroyAllActiveBlocks();
  void dropDestroyedBlocks();
  void dropBlocks(const std::vector<BlockMeta>& blockMeta, std::int32_t levelRow);

  // Lands the flight of onlyBlock at once, or every flight when it is none.
  void landFlyingBlocks(const PooledBlock* onlyBlock);
  // Stops the flights still running on another host, which would move blocks of a board that is gone.
  void stopFlights(Component& host);

 private:
  // A block flying into its cell and what landing does.
  struct Flight {
    RoutineHandle work;
    const PooledBlock* block;
    std::function<void()> land;
  };

  void joinPresentedRow(PooledBlock& block);
  void dropNextWave();
  void flyForShuffle(PooledBlock& block, Vector3 from, const BlockShuffleConfig& config);

  ProceduralLevelFactory& board_;
  LevelBuildState& state_;
  std::vector<Flight> flights_;
};

}  // namespace carom
