/*
 * Keeps blocks for reuse by kind and builds a new one from a template only when the queue of that
 * kind is empty. Templates come in through bootstrap, and update then fills the queues one
 * template at a time through nextBlock and returnToPool. From there a block moves between its idle
 * queue, activeBlocks and blocksToCome. Activation and deactivation move it between the two lists,
 * and returnToPool takes it out of both before queueing it. ownedBlocks_ holds the objects, so the
 * lists and queues carry plain pointers.
 */
#include "levels/board/ProceduralBlockPool.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetProxyList.h"
#include "engine/logging/KDebug.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/Ref.h"

namespace carom {

namespace {

bool eraseFirst(std::vector<PooledBlock*>& list, PooledBlock* block) {
  const auto found = std::find(list.begin(), list.end(), block);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

bool contains(const std::vector<PooledBlock*>& list, const PooledBlock* block) {
  return std::find(list.begin(), list.end(), block) != list.end();
}

bool countsAsSolid(BlockType type) { return type == BlockType::gem || BlockKinds::blockTypeIsSolid(type); }

}  // namespace

ProceduralBlockPool::ProceduralBlockPool() : blockPool_(64) {
  activeBlocks.reserve(64);
  activeSolidBlocks.reserve(64);
  blocksToCome.reserve(128);
}

void ProceduralBlockPool::bootstrap() {
  if (!blockTemplateLibrary.HasAsset()) return;
  blockTemplateLibrary.LoadAssetAsync<AssetProxyListTemplates>(
      false, [self = Ref<ProceduralBlockPool>(this)](std::shared_ptr<AssetProxyListTemplates> library) {
        // The load can outlast the pool, so the callback holds a Ref and asks it again before
        // touching anything.
        ProceduralBlockPool* pool = self.get();
        if (pool == nullptr || !library) return;
        pool->bootstrap(pool->templatesFor(library->Items));
      });
}

std::vector<std::shared_ptr<BlockTemplate>> ProceduralBlockPool::templatesFor(const std::vector<std::string>& entries) {
  std::vector<std::shared_ptr<BlockTemplate>> library;
  library.reserve(entries.size());
  for (const std::string& entry : entries) {
    const BlockType kind = BlockKinds::fastParseBlockType(entry, BlockType::none, false);
    // An unusable entry keeps its place as null, so the index logged by bootstrap matches the
    // library's own numbering.
    library.push_back(kind == BlockType::none || !templateMaker ? nullptr : templateMaker(transform(), kind));
  }
  return library;
}

void ProceduralBlockPool::update() {
  if (warming_) warming_ = warmNextTemplate();
}

void ProceduralBlockPool::bootstrap(const std::vector<std::shared_ptr<BlockTemplate>>& library) {
  for (std::size_t i = 0; i < library.size(); ++i) {
    if (!library[i]) {
      KDebug::LogError("[ProceduralBlockPool] blockTemplateLibrary has an missing entry at index: '" +
                       std::to_string(i) + "'");
      continue;
    }
    // Templates are appended in order, and the order matters: controllerTemplateForType takes the
    // first that supports a kind.
    blockTemplates.push_back(library[i]);
  }
  warmIndex_ = 0;
  warming_ = true;
}

bool ProceduralBlockPool::warmNextTemplate() {
  while (warmIndex_ < blockTemplates.size()) {
    const auto delegateType = blockTemplates[warmIndex_++]->collisionDelegateType();
    if (!delegateType) continue;
    std::vector<PooledBlock*> made;
    // All blocks are taken before any goes back. Parking each at once would let the following
    // nextBlock call return the same one, leaving one warmed block instead of 10.
    for (std::int32_t i = 0; i < blockPreloadCount; ++i) made.push_back(nextBlock(*delegateType, true));
    for (PooledBlock* block : made) returnToPool(block);
    return warmIndex_ < blockTemplates.size();
  }
  return false;
}

// Takes the block that has been idle longest. With addToActiveBlocks false it is in no list until
// the caller puts it in one. Null when the queue is empty and no block can be made.
PooledBlock* ProceduralBlockPool::nextBlock(BlockType blockType, bool addToActiveBlocks) {
  Queue& queue = poolQueueForType(blockType);
  if (queue.empty()) return createBlock(blockType, addToActiveBlocks);
  PooledBlock* block = queue.front();
  queue.pop_front();
  block->resetBlock();
  if (addToActiveBlocks) addActiveBlock(block);
  return block;
}

PooledBlock* ProceduralBlockPool::createBlock(BlockType blockType, bool addToActiveBlocks) {
  const BlockTemplate* blockTemplate = controllerTemplateForType(blockType);
  if (blockTemplate == nullptr) {
    KDebug::LogError("[ProceduralBlockPool] Failed to find template for BlockType: " +
                     BlockKinds::memberName(blockType));
    return nullptr;
  }
  const std::string name = BlockKinds::memberName(blockType) + "_" + std::to_string(blockCount++);
  auto created = blockTemplate->instantiate(blockType, name, Vector3(blockPoolLocation.x, blockPoolLocation.y, 0));
  if (!created) return nullptr;
  PooledBlock* block = created.get();
  // The vector owns through pointers, so its growth leaves the raw pointers held elsewhere valid.
  ownedBlocks_.push_back(std::move(created));
  block->setName(name);
  block->resetBlock();
  block->setPooledType(blockType);
  // Has to follow setPooledType, since addActiveBlock reads the kind to decide on the solid list.
  if (addToActiveBlocks) addActiveBlock(block);
  return block;
}

void ProceduralBlockPool::returnToPool(PooledBlock* theBlock) {
  if (theBlock == nullptr) return;
  theBlock->resetBlock();
  theBlock->setObjectActive(false);
  theBlock->setBlockIsActive(false);
  theBlock->setWorldPosition(Vector3(blockPoolLocation.x, blockPoolLocation.y, 0));
  eraseFirst(activeBlocks, theBlock);
  eraseFirst(activeSolidBlocks, theBlock);
  eraseFirst(blocksToCome, theBlock);
  Queue& queue = poolQueueForType(theBlock->pooledType());
  // A second return of the same block must not queue it twice, or two callers would be given one
  // block.
  if (std::find(queue.begin(), queue.end(), theBlock) == queue.end()) queue.push_back(theBlock);
}

void ProceduralBlockPool::returnEverythingToPool() {
  while (!activeBlocks.empty()) returnToPool(activeBlocks.back());
  while (!blocksToCome.empty()) returnToPool(blocksToCome.back());
}

void ProceduralBlockPool::activateBlocksToCome(const std::vector<PooledBlock*>& theBlocks) {
  for (PooledBlock* block : theBlocks) activateBlockToCome(block);
}

void ProceduralBlockPool::activateBlockToCome(PooledBlock* theBlock) {
  if (!eraseFirst(blocksToCome, theBlock)) {
    KDebug::LogError("[ProceduralBlockPool] Tried to activate block name " + theBlock->name() +
                     " but it doesn't exist in the blocksToCome list");
    return;
  }
  addActiveBlock(theBlock);
}

void ProceduralBlockPool::deactivateBlocks(const std::vector<PooledBlock*>& theBlocks) {
  for (PooledBlock* block : theBlocks) deactivateBlock(block);
}

void ProceduralBlockPool::deactivateBlock(PooledBlock* theBlock) {
  // Without this check a second push would leave a copy behind, as eraseFirst removes one entry
  // only.
  if (contains(blocksToCome, theBlock)) {
    KDebug::LogError("[ProceduralBlockPool] Tried to deactivate block name " + theBlock->name() +
                     " but it already exist in the blocksToCome list");
    return;
  }
  eraseFirst(activeBlocks, theBlock);
  eraseFirst(activeSolidBlocks, theBlock);
  blocksToCome.push_back(theBlock);
}

// Does not look for duplicates; the block must be in neither active list and have its pooled kind
// set.
void ProceduralBlockPool::addActiveBlock(PooledBlock* theBlock) {
  activeBlocks.push_back(theBlock);
  if (countsAsSolid(theBlock->pooledType())) activeSolidBlocks.push_back(theBlock);
}

// Creates an empty queue on the first request for a kind, so the lookup cannot miss.
ProceduralBlockPool::Queue& ProceduralBlockPool::poolQueueForType(BlockType blockType) { return blockPool_[blockType]; }

const BlockTemplate* ProceduralBlockPool::controllerTemplateForType(BlockType blockType) const {
  for (const auto& blockTemplate : blockTemplates) {
    if (blockTemplate->supportsType(blockType)) return blockTemplate.get();
  }
  return nullptr;
}

}  // namespace carom
