/*
 * Answers questions about blocks on the board and those still to come, partly from the pool's two
 * lists and partly by asking physics what overlaps a cell. The physics queries share the
 * blocksFound buffer, so a result must be read before the next query. Colliders are traced back to
 * blocks through their parent objects.
 */
#include <algorithm>
#include <cmath>

#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace carom {

namespace {

// A cell box a little smaller than the cell, so a neighbour's collider is never met.
constexpr float kCellBoxShare = 0.99f;

}  // namespace

std::vector<PooledBlock*> ProceduralLevelFactory::allSolidBlocksToCome() const {
  std::vector<PooledBlock*> solid;
  for (PooledBlock* block : blockPool.blocksToCome) {
    if (BlockKinds::blockTypeIsSolid(block->pooledType())) solid.push_back(block);
  }
  return solid;
}

bool ProceduralLevelFactory::isShowingBlockOfType(BlockType theType) const {
  return std::any_of(blockPool.activeBlocks.begin(), blockPool.activeBlocks.end(),
                     [theType](const PooledBlock* block) { return block->pooledType() == theType; });
}

// The cast cuts towards zero, not down: 2.9 becomes 2 and -0.5 becomes 0.
PooledBlock* ProceduralLevelFactory::blockAtPositionUsingStoredValues(Vector2 cell) const {
  return blockAtPositionUsingStoredValues(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
}

// Follows the first collider found and ignores others. Null means an empty cell or a collider that
// belongs to no listed block.
PooledBlock* ProceduralLevelFactory::blockAtPositionUsingPhysics(std::int32_t x, std::int32_t y) {
  const Vector3 centre = worldPosition(x, y);
  const float side = kCellBoxShare * blockSize;
  if (Physics2D::overlapBox({centre.x, centre.y}, {side, side}, 0.0f, blocksFound, blockLayerMask) == 0) return nullptr;
  // The collider is a part of the block object or the object itself.
  for (const Transform* at = blocksFound[0]->transform(); at != nullptr; at = at->parent()) {
    if (PooledBlock* block = blockWithObject(at->gameObject())) return block;
  }
  return nullptr;
}

// A collider on the block layers is enough, whether or not it belongs to a listed block. With
// blockSize 1 and a scale of 0.5 the box is 0.495 wide.
bool ProceduralLevelFactory::doesPositionContainBlock(std::int32_t x, std::int32_t y, float sizeScaleFactor) {
  const Vector3 centre = worldPosition(x, y);
  const float side = kCellBoxShare * blockSize * sizeScaleFactor;
  return Physics2D::overlapBox({centre.x, centre.y}, {side, side}, 0.0f, blocksFound, blockLayerMask) > 0;
}

std::vector<PooledBlock*> ProceduralLevelFactory::findBlocksAroundPosition(std::int32_t x, std::int32_t y) {
  std::vector<PooledBlock*> found;
  for (const Vector2i cell : {Vector2i(x, y - 1), Vector2i(x + 1, y), Vector2i(x - 1, y), Vector2i(x, y + 1)}) {
    if (PooledBlock* block = blockAtPositionUsingPhysics(cell)) found.push_back(block);
  }
  return found;
}

// With the origin at x 2, a blockSize of 0.5 and column 3, the point lies at x 3.5.
PooledBlock* ProceduralLevelFactory::blockAtEditorPosition(std::int32_t x, std::int32_t y) const {
  const Vector3 origin = transform() != nullptr ? transform()->position() : Vector3();
  return blockAtWorldPosition(
      {origin.x + blockSize * static_cast<float>(x), origin.y + blockSize * static_cast<float>(y), origin.z});
}

PooledBlock* ProceduralLevelFactory::blockWithObject(const GameObject* blockObject) const {
  if (blockObject == nullptr) return nullptr;
  for (const auto* list : {&blockPool.activeBlocks, &blockPool.blocksToCome}) {
    for (PooledBlock* block : *list) {
      if (block->sceneObject() == blockObject) return block;
    }
  }
  return nullptr;
}

}  // namespace carom
