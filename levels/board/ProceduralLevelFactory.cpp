/*
 * Runs the rows of a level as two queues of row checkers: rowClearCheckersToCome holds those still
 * hidden and rowClearCheckersActive those presented. presentRow moves a row from the first to the
 * second and removeTopRow moves it back, with the pool's block lists moved in step. A row move is
 * prepareAdvance, then advance for the motion, then finishAdvance, which changes the stored row
 * numbers. Presenting and removing keep one rule: rowsPresented equals the active rows plus
 * emptyEndRows. The block queries read the pool's lists by stored cell, by position or by physics.
 */
#include "levels/board/ProceduralLevelFactory.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationContainer.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/difficulty/DifficultyController.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace carom {

namespace {

// The configuration block of row and weight-table definitions.
constexpr std::string_view kRowsBlock = "rows";

// A cell box a little smaller than the cell, so a neighbour's collider is never met.
constexpr float kCellBoxShare = 0.99f;

}  // namespace

ProceduralLevelFactory::ProceduralLevelFactory(ProceduralBlockPool& pool) : blockPool(pool) {
  buildState_.uniqueBlocksInLevel.reserve(16);
  buildState_.blocksToDelayBuilding.reserve(16);
  destroyedBlockList.reserve(50);
  buildState_.notLootListCache.reserve(8);
}

ProceduralLevelFactory& ProceduralLevelFactory::addTo(GameObject& playfield) {
  ProceduralBlockPool* pool = playfield.getComponent<ProceduralBlockPool>();
  if (pool == nullptr) pool = playfield.addComponent<ProceduralBlockPool>();
  return *playfield.addComponent<ProceduralLevelFactory>(*pool);
}

void ProceduralLevelFactory::awake() {
  if (!deferredWorkHost) deferredWorkHost = Ref<Component>(this);
}

ProceduralLevelFactory::~ProceduralLevelFactory() {
  // Work hosted here ends with the component itself.
  Component* host = deferredWorkHost.get();
  if (host == nullptr || host == this) return;
  for (const RoutineHandle& work : deferredWork_) {
    if (!work.isDone()) host->stopRoutine(work);
  }
  transforms_.stopFlights(*host);
}

void ProceduralLevelFactory::runLater(float delay, std::function<void()> action) {
  Component* host = deferredWorkHost.get();
  if (host == nullptr) {
    action();
    return;
  }
  // Finished handles are dropped here, so the list does not grow with every call over a long
  // level.
  std::erase_if(deferredWork_, [](const RoutineHandle& work) { return work.isDone(); });
  if (auto work = AnimationHelper::playAfterDelay(host, delay, std::move(action))) deferredWork_.push_back(*work);
}

void ProceduralLevelFactory::bootstrap() {
  blockPool.bootstrap();
  // Must come before the rows block is run below, because that block's commands have to be
  // registered by then.
  blockRowControl.bootstrap();
  // The shipped rows and tables, as soon as their commands exist; a configuration without them
  // leaves the registry to other sources (tools, tests).
  const CommandDispatch::ConfigurationSource source = CommandDispatch::configurationSource();
  if (source.config == nullptr) return;
  const CommandBlock* rows = source.config->commandBlockWithKey(kRowsBlock);
  if (rows != nullptr) CommandDispatch::dispatcher().processCommandBlock(rows);
}

void ProceduralLevelFactory::postRowCount() const {
  // Receivers must read the payload as std::int32_t; any_cast does not convert between number
  // types.
  NotificationServer::instance().postNotification("RowCountDidChange", std::any(rowsPresented));
}

void ProceduralLevelFactory::playBoardSound(std::string_view key) const {
  if (playSoundEvent) playSoundEvent(key);
}

void ProceduralLevelFactory::resetFactory() {
  transforms_.landFlyingBlocks(nullptr);
  ballCounter = 0;
  buildState_.blobCounter = 0;
  buildState_.extraBlockCount = 0;
  rowsPresented = 0;
  emptyEndRows = 0;
  postRowCount();
  for (auto* rows : {&rowClearCheckersActive, &rowClearCheckersToCome}) {
    for (Row& row : *rows) {
      // Walks a copy, so the loop holds even if the row's own list changes while its blocks go
      // back.
      for (PooledBlock* block : std::vector<PooledBlock*>(row.activeBlocks)) blockPool.returnToPool(block);
    }
    rows->clear();
  }
  blockPool.returnEverythingToPool();
  buildState_.uniqueBlocksInLevel.clear();
  destroyedBlockList.clear();
  difficultyMeta = DifficultyController::currentDifficultyInformation();
}

bool ProceduralLevelFactory::allRowsHaveBeenPresented() const {
  return totalRowsPresentedThisLevel() >= buildState_.rowTotalForSuccess || rowClearCheckersToCome.empty();
}

// Moves the next hidden row onto the board. The result tells whether it holds anything that
// counts, which is solid blocks alone when rowIsGoodOnlyForSolid is set. Past the last row it
// counts an empty end row and returns true. With 12 rows and 14 calls there are 12 active rows,
// emptyEndRows is 2 and rowsPresented is 14.
bool ProceduralLevelFactory::presentRow(bool rowIsGoodOnlyForSolid) {
  bool result = true;
  if (allRowsHaveBeenPresented()) {
    emptyEndRows += 1;
  } else {
    Row row = std::move(rowClearCheckersToCome.front());
    rowClearCheckersToCome.pop_front();
    row.showHideBlocks(true);
    blockPool.activateBlocksToCome(row.activeBlocks);
    result = rowIsGoodOnlyForSolid ? !row.activeSolidBlocks.empty() : !row.activeBlocks.empty();
    rowClearCheckersActive.push_back(std::move(row));
  }
  rowsPresented += 1;
  postRowCount();
  return result;
}

// Undoes the latest presentRow. Empty end rows go first, so with 12 rows and rowsPresented at 14
// the first two calls only count down. After that the row returns to the front of the queue, where
// the next presentRow finds it.
void ProceduralLevelFactory::removeTopRow() {
  if (rowClearCheckersActive.empty()) return;
  if (emptyEndRows > 0) {
    emptyEndRows -= 1;
  } else {
    Row row = std::move(rowClearCheckersActive.back());
    rowClearCheckersActive.pop_back();
    row.showHideBlocks(false);
    blockPool.deactivateBlocks(row.activeBlocks);
    rowClearCheckersToCome.push_front(std::move(row));
  }
  rowsPresented -= 1;
  postRowCount();
}

void ProceduralLevelFactory::prepareAdvance(float direction) {
  // advanceLastRow adds to this delay, so each move has to start it from zero.
  advanceDelay = 0;
  for (Row& row : rowClearCheckersActive) row.checkListsForCleaning();
  const auto& active = blockPool.activeBlocks;
  // Walks backwards, so a block that leaves the list during its own call makes the loop skip none.
  for (auto i = active.size(); i-- > 0;) {
    PooledBlock* block = active[i];
    if (!isPresented(*block)) continue;
    if (direction > 0) {
      block->prepareAdvance(blockSize, zeroPosition);
    } else {
      block->prepareRetreat(blockSize, zeroPosition);
    }
  }
}

void ProceduralLevelFactory::advance(float lerp) {
  const auto& active = blockPool.activeBlocks;
  for (auto i = active.size(); i-- > 0;) {
    if (isPresented(*active[i])) active[i]->advance(lerp);
  }
}

void ProceduralLevelFactory::finishAdvance(std::int32_t direction) {
  // A block's reaction may insert blocks, so the second pass walks a snapshot.
  std::vector<PooledBlock*> moved;
  const auto& active = blockPool.activeBlocks;
  for (auto i = active.size(); i-- > 0;) {
    PooledBlock* block = active[i];
    if (!isPresented(*block)) continue;
    // Every presented block gets its new row number before any reaction runs, so blockDidAdvance
    // sees the move completed for all of them.
    block->rowInPlayfield += direction * block->advanceMultiplier;
    moved.push_back(block);
  }
  for (PooledBlock* block : moved) block->blockDidAdvance(direction);
  if (direction <= 0) return;
  for (PooledBlock* block : moved) {
    // An anchor is filed again under the row it now stands level with. With rowsPresented 8 and
    // rowInPlayfield 3 its rowIndex becomes 5. One that is no longer active after the reactions is
    // skipped, and one whose index has no active row ends up in no row.
    if (block->pooledType() != BlockType::anchor || !block->blockIsActive()) continue;
    for (Row& row : rowClearCheckersActive) row.removeBlock(block);
    block->rowIndex = rowsPresented - block->rowInPlayfield;
    if (block->rowIndex >= 0 && block->rowIndex < totalRowsPresentedThisLevel()) {
      rowClearCheckersActive[static_cast<std::size_t>(block->rowIndex)].addBlock(block);
    }
  }
}

// With rowsInPlayfield at 7, blocks in row 7 and beyond are sent. The walk starts at the back of
// activeBlocks, and std::exchange empties playerDeath after its first use, so later blocks get an
// empty callback. After a prepareAdvance the delays run 0, 0.1, 0.2 seconds. When no block has
// come that far, playerDeath is not called.
void ProceduralLevelFactory::advanceLastRow(float advanceTime, std::function<void()> playerDeath) {
  const auto& active = blockPool.activeBlocks;
  for (auto i = active.size(); i-- > 0;) {
    PooledBlock* block = active[i];
    if (block->rowInPlayfield < rowsInPlayfield || !isPresented(*block)) continue;
    std::function<void()> death = std::exchange(playerDeath, nullptr);
    runLater(advanceDelay,
             [block, advanceTime, death = std::move(death)] { block->advanceOntoPlayer(advanceTime, death); });
    advanceDelay += 0.1f;
  }
}

void ProceduralLevelFactory::returnToPool(PooledBlock* theObject, bool wasDestroyedByPlayer) {
  if (theObject == nullptr) return;
  if (wasDestroyedByPlayer) {
    BlockMeta record;
    record.blockType = theObject->currentType();
    destroyedBlockList.push_back(record);
  }
  transforms_.landFlyingBlocks(theObject);
  // Saved now, because the pool resets the block before the row is looked up.
  const std::int32_t rowIndex = theObject->rowIndex;
  blockPool.returnToPool(theObject);
  if (rowIndex >= 0 && rowIndex < totalRowsPresentedThisLevel()) {
    rowClearCheckersActive[static_cast<std::size_t>(rowIndex)].checkListsForCleaning();
  }
}

std::vector<PooledBlock*> ProceduralLevelFactory::getActiveBlocksOfType(BlockType blockType) const {
  std::vector<PooledBlock*> found;
  for (PooledBlock* block : blockPool.activeBlocks) {
    if (block->pooledType() == blockType) found.push_back(block);
  }
  return found;
}

// Looks at active rows only, so rows to come and empty end rows do not count as cleared.
std::int32_t ProceduralLevelFactory::clearedRowCount() {
  std::int32_t cleared = 0;
  for (Row& row : rowClearCheckersActive) cleared += row.rowIsActive() ? 0 : 1;
  return cleared;
}

std::int32_t ProceduralLevelFactory::clearedSolidRowCount() {
  std::int32_t cleared = 0;
  for (Row& row : rowClearCheckersActive) cleared += row.rowIsActiveWithSolidBlocks() ? 0 : 1;
  return cleared;
}

// Row numbers grow downwards and the test is strict, so blocks in rowNumber itself do not count.
bool ProceduralLevelFactory::hasSolidBlocksBelowRow(std::int32_t rowNumber) const {
  return std::any_of(blockPool.activeSolidBlocks.begin(), blockPool.activeSolidBlocks.end(),
                     [rowNumber](const PooledBlock* block) { return block->rowInPlayfield > rowNumber; });
}

bool ProceduralLevelFactory::hasBlocksBelowRow(std::int32_t rowNumber) const {
  return std::any_of(blockPool.activeBlocks.begin(), blockPool.activeBlocks.end(),
                     [rowNumber](const PooledBlock* block) { return block->rowInPlayfield > rowNumber; });
}

// Compares world height, not stored rows, so a block in mid-move counts where it stands at that
// moment. Of two at one height the earlier in the list wins, and an empty board gives null.
PooledBlock* ProceduralLevelFactory::lowestBlock() const {
  PooledBlock* lowest = nullptr;
  for (PooledBlock* block : blockPool.activeBlocks) {
    if (lowest == nullptr || block->worldPosition().y < lowest->worldPosition().y) lowest = block;
  }
  return lowest;
}

Vector3 ProceduralLevelFactory::firstRowWorldPosition() const {
  std::int32_t deepest = 0;
  for (const PooledBlock* block : blockPool.activeBlocks) deepest = std::max(deepest, block->rowInPlayfield);
  return {zeroPosition.x, zeroPosition.y - blockSize * static_cast<float>(deepest + 1), zeroPosition.z};
}

// Cell y counts downwards from zeroPosition, so by the defaults cell (2, 4) lies at x 5.1, y 0.
Vector3 ProceduralLevelFactory::worldPosition(std::int32_t x, std::int32_t y) const {
  return {zeroPosition.x + blockSize * static_cast<float>(x), zeroPosition.y - blockSize * static_cast<float>(y),
          zeroPosition.z};
}

Vector2i ProceduralLevelFactory::blockPositionFromWorldPosition(Vector3 position) const {
  // nearbyint follows the default rounding mode, nearest with halves to even.
  return {static_cast<std::int32_t>(std::nearbyint((position.x - zeroPosition.x) / blockSize)),
          static_cast<std::int32_t>(std::nearbyint((zeroPosition.y - position.y) / blockSize))};
}

// Matches the column the block was spawned in and its row number, so it needs no colliders but
// does not notice a position changed only on the transform.
PooledBlock* ProceduralLevelFactory::blockAtPositionUsingStoredValues(std::int32_t x, std::int32_t y) const {
  for (PooledBlock* block : blockPool.activeBlocks) {
    if (block->columnSpawnedIn == x && block->rowInPlayfield == y) return block;
  }
  return nullptr;
}

PooledBlock* ProceduralLevelFactory::blockAtWorldPosition(Vector3 position) const {
  for (PooledBlock* block : blockPool.activeBlocks) {
    const Vector3 at = block->worldPosition();
    const float dx = at.x - position.x;
    const float dy = at.y - position.y;
    // Half a default cell is 1.275, so a reach of 1 cannot touch two neighbouring cell centres,
    // but a point near a cell corner finds nothing. Depth is left out of the distance.
    if (std::sqrt(dx * dx + dy * dy) < 1.0f) return block;
  }
  return nullptr;
}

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

PooledBlock* ProceduralLevelFactory::blockAtPositionUsingStoredValues(Vector2 cell) const {
  return blockAtPositionUsingStoredValues(static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y));
}

PooledBlock* ProceduralLevelFactory::blockAtPositionUsingPhysics(std::int32_t x, std::int32_t y) {
  if (!doesPositionContainBlock(x, y, 1.0f)) return nullptr;
  // The collider is a part of the block object or the object itself.
  for (const Transform* at = blocksFound[0]->transform(); at != nullptr; at = at->parent()) {
    if (PooledBlock* block = blockWithObject(at->gameObject())) return block;
  }
  return nullptr;
}

// The default cell gives a box of 0.99 * 2.55 = 2.5245 a side at scale 1. The hit is left in
// blocksFound for blockAtPositionUsingPhysics, and the next query may overwrite it.
bool ProceduralLevelFactory::doesPositionContainBlock(std::int32_t x, std::int32_t y, float sizeScaleFactor) {
  const Vector3 centre = worldPosition(x, y);
  const float side = kCellBoxShare * blockSize * sizeScaleFactor;
  return Physics2D::overlapBox({centre.x, centre.y}, {side, side}, 0.0f, blocksFound, blockLayerMask) > 0;
}

// A block whose collider reaches into two of these cells can be listed twice.
std::vector<PooledBlock*> ProceduralLevelFactory::findBlocksAroundPosition(std::int32_t x, std::int32_t y) {
  std::vector<PooledBlock*> found;
  for (const Vector2i cell : {Vector2i(x, y - 1), Vector2i(x + 1, y), Vector2i(x - 1, y), Vector2i(x, y + 1)}) {
    if (PooledBlock* block = blockAtPositionUsingPhysics(cell)) found.push_back(block);
  }
  return found;
}

// Adds y instead of subtracting it as worldPosition does, and measures from the transform, or from
// a default Vector3 without one.
PooledBlock* ProceduralLevelFactory::blockAtEditorPosition(std::int32_t x, std::int32_t y) const {
  const Vector3 origin = transform() != nullptr ? transform()->position() : Vector3();
  return blockAtWorldPosition(
      {origin.x + blockSize * static_cast<float>(x), origin.y + blockSize * static_cast<float>(y), origin.z});
}

// Idle blocks in the pool's queues are not searched, so their objects give null.
PooledBlock* ProceduralLevelFactory::blockWithObject(const GameObject* blockObject) const {
  if (blockObject == nullptr) return nullptr;
  for (const auto* list : {&blockPool.activeBlocks, &blockPool.blocksToCome}) {
    for (PooledBlock* block : *list) {
      if (block->sceneObject() == blockObject) return block;
    }
  }
  return nullptr;
}

void ProceduralLevelFactory::updateLevelRow(const std::shared_ptr<LevelRowMeta>& newMeta) {
  if (newMeta) blockRowControl.updateLevelRow(newMeta);
}

void ProceduralLevelFactory::removeLevelRow(const std::shared_ptr<LevelRowMeta>& metaToRemove) {
  if (metaToRemove) blockRowControl.removeLevelRow(*metaToRemove);
}

// Only an absent ID is ignored; whatever string is present goes to the row control.
void ProceduralLevelFactory::clearLevelSet(std::optional<std::string_view> levelSetID) {
  if (levelSetID) blockRowControl.clearLevelSet(*levelSetID);
}

void ProceduralLevelFactory::updateBlockSet(const std::shared_ptr<BlockSetMeta>& newMeta) {
  if (newMeta) blockRowControl.updateBlockSet(newMeta);
}

void ProceduralLevelFactory::updateBlockCount(const std::shared_ptr<BlockCountMeta>& newMeta) {
  if (newMeta) blockRowControl.updateBlockCount(newMeta);
}

void ProceduralLevelFactory::updateBlockPosition(const std::shared_ptr<BlockPositionsMeta>& newMeta) {
  if (newMeta) blockRowControl.updateBlockPosition(newMeta);
}

void ProceduralLevelFactory::updateSpecificRow(const std::shared_ptr<SpecificRowMeta>& newMeta) {
  if (newMeta) blockRowControl.updateSpecificRow(newMeta);
}

}  // namespace carom
