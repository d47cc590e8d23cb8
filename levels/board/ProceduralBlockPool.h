#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetProxy.h"
#include "levels/board/BlockTemplate.h"
#include "levels/board/PooledBlock.h"
#include "levels/kinds/BlockTypeComparer.h"
#include "platform/core/Component.h"

namespace carom {

class Transform;

// Owns every block of the playfield: one queue of idle blocks per pooled kind and the three lists
// the board sees its blocks through. Blocks are never destroyed during play. A block is in at most
// one of activeBlocks and blocksToCome, in activeSolidBlocks only while active, and idle blocks are
// in their queue once and in no list. The component beside the board factory; main thread only.
class ProceduralBlockPool : public Component {
 public:
  using Queue = std::deque<PooledBlock*>;

  ProceduralBlockPool();

  // Loads blockTemplateLibrary on a later frame and takes its entries as templates, then warms one
  // template a frame on the pool's update. Nothing happens when the library does not arrive.
  void bootstrap();
  // Takes the template library in order; a missing entry is logged and left out. The pool's update
  // then warms the queues.
  void bootstrap(const std::vector<std::shared_ptr<BlockTemplate>>& library);
  // Warms the next template with a collision behaviour (blockPreloadCount blocks made and parked);
  // templates without one are passed over in the same call. False once every template is warm.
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
  // A list of block kinds by their level-data names ("square", "ballcrate"), one template each.
  AssetProxy blockTemplateLibrary;
  // Makes the template of one library kind, its blocks built under parent; the scene recipe hands
  // the pool the playfield's. Without one no library entry gives a template.
  std::function<std::shared_ptr<BlockTemplate>(Transform* parent, BlockType kind)> templateMaker;
  std::vector<std::shared_ptr<BlockTemplate>> blockTemplates;
  std::vector<PooledBlock*> activeBlocks;
  std::vector<PooledBlock*> activeSolidBlocks;
  std::vector<PooledBlock*> blocksToCome;
  std::int32_t blockCount = 0;

 protected:
  void update() override;

 private:
  // A template per library entry: the kind it names, built under the pool; none for a name that is
  // no kind, and for every entry without a template maker.
  std::vector<std::shared_ptr<BlockTemplate>> templatesFor(const std::vector<std::string>& entries);

  std::unordered_map<BlockType, Queue, BlockTypeComparer, BlockTypeComparer> blockPool_;
  std::vector<std::unique_ptr<PooledBlock>> ownedBlocks_;
  std::size_t warmIndex_ = 0;
  bool warming_ = false;
};

}  // namespace carom
