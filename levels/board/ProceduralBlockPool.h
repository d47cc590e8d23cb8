#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "levels/board/BlockTemplate.h"
#include "levels/board/PooledBlock.h"
#include "playfield/blocks/BlockTypeComparer.h"

namespace carom {

// Owns every block of the playfield: one queue of idle blocks per pooled kind and the three lists
// the board sees its blocks through. Blocks are never destroyed during play. A block is in at most
// one of activeBlocks and blocksToCome, in activeSolidBlocks only while active, and idle blocks are
// in their queue once and in no list. Main thread only.
class ProceduralBlockPool {
 public:
  using Queue = std::deque<PooledBlock*>;

  ProceduralBlockPool();

  // Takes the template library in order; a missing entry is logged and left out.
  void bootstrap(const std::vector<std::shared_ptr<BlockTemplate>>& library);
  // Warms the next template with a collision behaviour (blockPreloadCount blocks made and parked);
  // templates without one are passed over in the same call. False once every template is warm.
  // The pool's host calls it once a frame.
  bool warmNextTemplate();

  PooledBlock* nextBlock(BlockType blockType, bool addToActiveBlocks);
  void returnToPool(PooledBlock* theBlock);
  void returnEverythingToPool();
  void activateBlocksToCome(const std::vector<PooledBlock*>& theBlocks);
  void activateBlockToCome(PooledBlock* theBlock);
  void deactivateBlocks(const std::vector<PooledBlock*>& theBlocks);
  void deactivateBlock(PooledBlock* theBlock);
  void addActiveBlock(PooledBlock* theBlock);
  Queue& poolQueueForType(BlockType blockType);
  const BlockTemplate* controllerTemplateForType(BlockType blockType) const;
  PooledBlock* createBlock(BlockType blockType, bool addToActiveBlocks);

  std::int32_t blockPreloadCount = 10;
  Vector3 blockPoolLocation;
  std::vector<std::shared_ptr<BlockTemplate>> blockTemplates;
  std::vector<PooledBlock*> activeBlocks;
  std::vector<PooledBlock*> activeSolidBlocks;
  std::vector<PooledBlock*> blocksToCome;
  std::int32_t blockCount = 0;

 private:
  std::unordered_map<BlockType, Queue, BlockTypeComparer, BlockTypeComparer> blockPool_;
  std::vector<std::unique_ptr<PooledBlock>> ownedBlocks_;
  std::size_t warmIndex_ = 0;
};

}  // namespace carom
