/*
 * Answers the blocks' questions about the board by passing them to the level factory and turning
 * its pooled blocks into controllers. Each call resolves factory_ again, so a factory that was
 * replaced or has gone is noticed at once. Lookups then fall back to the base class or an empty
 * list, and replaceBlock does nothing. Pooled blocks that aren't scene blocks have no controller
 * to give and are treated as absent.
 */
#include "playfield/board/BoardBlockWorld.h"

#include "levels/board/ProceduralLevelFactory.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"

namespace carom {

BoardBlockWorld::BoardBlockWorld(ProceduralLevelFactory* factory) : factory_(factory) {}

// Null is accepted and puts the calls back on their answers without a factory.
void BoardBlockWorld::setFactory(ProceduralLevelFactory* factory) { factory_ = Ref<ProceduralLevelFactory>(factory); }

BlockController* BoardBlockWorld::blockAtPositionUsingStoredValues(int column, int rowInPlayfield) {
  ProceduralLevelFactory* factory = factory_.get();
  if (factory == nullptr) return BlockWorld::blockAtPositionUsingStoredValues(column, rowInPlayfield);
  const auto* block =
      dynamic_cast<const SceneBlock*>(factory->blockAtPositionUsingStoredValues(column, rowInPlayfield));
  return block != nullptr ? block->controller() : nullptr;
}

void BoardBlockWorld::replaceBlock(BlockController& old, BlockType newType, BlockTreasureType treasure, float angle,
                                   bool randomAngle) {
  ProceduralLevelFactory* factory = factory_.get();
  if (factory == nullptr) return;
  // A block that is not on the board reaches the factory as none, which logs the call.
  factory->replaceBlock(factory->blockWithObject(old.gameObject()), newType, treasure, angle, randomAngle);
}

bool BoardBlockWorld::doesPositionContainBlock(int column, int rowInPlayfield, float scale) const {
  ProceduralLevelFactory* factory = factory_.get();
  // Tests overlap at the given scale rather than the stored cell. The two can differ: a block
  // flying into a cell is stored there before its collider counts.
  if (factory == nullptr) return BlockWorld::doesPositionContainBlock(column, rowInPlayfield, scale);
  return factory->doesPositionContainBlock(column, rowInPlayfield, scale);
}

std::vector<BlockController*> BoardBlockWorld::blocksAroundPosition(int column, int rowInPlayfield) {
  ProceduralLevelFactory* factory = factory_.get();
  if (factory == nullptr) return {};
  std::vector<BlockController*> blocks;
  for (PooledBlock* block : factory->findBlocksAroundPosition(column, rowInPlayfield)) {
    const auto* scene = dynamic_cast<const SceneBlock*>(block);
    // Null entries, other block classes and scene blocks whose controller has gone are left out,
    // so callers can use each pointer without a null check.
    if (BlockController* controller = scene != nullptr ? scene->controller() : nullptr) blocks.push_back(controller);
  }
  return blocks;
}

int BoardBlockWorld::columnFromWorldPosition(Vector3 position) const {
  const ProceduralLevelFactory* factory = factory_.get();
  if (factory == nullptr) return BlockWorld::columnFromWorldPosition(position);
  // The factory returns a whole cell, x being the column and y the row.
  return factory->blockPositionFromWorldPosition(position).x;
}

std::uint32_t BoardBlockWorld::sliderCollisionMask() const {
  const ProceduralLevelFactory* factory = factory_.get();
  return factory != nullptr ? factory->sharedSliderCollisionMask : BlockWorld::sliderCollisionMask();
}

}  // namespace carom
