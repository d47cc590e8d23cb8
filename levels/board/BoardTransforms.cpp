/*
 * Changes blocks that already stand on the board: swaps one for another kind, inserts new ones,
 * shuffles them, destroys them and drops destroyed ones back in. New blocks come from the board's
 * pool, get a cell by column and playfield row, and join the row list that their rowIndex names.
 * Moves that take time run as routines on the board's deferred work host and are kept in flights_
 * with the closure that finishes them; without a host that closure runs at once. A running flight
 * keeps writing its block's position, so it must be landed or stopped before something else places
 * that block.
 */
#include "levels/board/BoardTransforms.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/NumberText.h"
#include "levels/board/LevelBuildState.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"

namespace carom {

namespace {

constexpr const char* kLog = "[ProceduralLevelFactory] ";

using Row = ProceduralLevelFactory::Row;

// Where a block stood before a shuffle moved it.
struct ShuffleSpot {
  PooledBlock* block;
  // Counts rows on the visible board, while rowIndex counts rows of the level; the two are tied by
  // rowIndex = rowsPresented - rowInPlayfield when a block is placed.
  std::int32_t rowInPlayfield;
  std::int32_t column;
  std::int32_t rowIndex;
  Vector3 position;
  bool hasAdvancedOnce;
};

}  // namespace

// Returns the block that now stands in the cell: the old one when the kind is unchanged, otherwise
// a pooled block that takes over its column, rows and world position. Null means nothing was
// swapped. After a swap the old block is back in the pool, so callers must go on with the returned
// pointer.
PooledBlock* BoardTransforms::replaceBlock(PooledBlock* oldBlock, BlockType newBlockType,
                                           BlockTreasureType newTreasureType, float newRotation, bool randomRotation) {
  if (oldBlock == nullptr) {
    KDebug::LogError(std::string(kLog) + "replaceBlock was passed a null oldBlock. Other settings passed were: " +
                     BlockKinds::memberName(newBlockType) + " - " + BlockTreasure::memberName(newTreasureType) + " - " +
                     numberText(newRotation) + " - " + (randomRotation ? "True" : "False"));
    return nullptr;
  }
  // With the same kind the block is turned one step, and the treasure and rotation arguments are
  // not applied.
  if (oldBlock->currentType() == newBlockType) {
    oldBlock->moveToNextRotation();
    return oldBlock;
  }
  if (oldBlock->currentType() == BlockType::ooze) oldBlock->uncaptureBalls(false, true);
  // Drawn at random from the kinds built for this level, or none when the new kind cannot hold an
  // inner block.
  const BlockType secondary = board_.build().GetSecondaryBlockType(newBlockType);
  PooledBlock* replacement = board_.blockPool.nextBlock(newBlockType, true);
  if (replacement == nullptr) return nullptr;
  // The second argument is true just for an old block that was active and had advanced; a
  // replacement for one still waiting hidden in a row to come gets false.
  replacement->appearAtColumn(oldBlock->liveColumn(), oldBlock->objectActive() && oldBlock->hasAdvancedOnce, true);
  replacement->rowIndex = oldBlock->rowIndex;
  replacement->rowInPlayfield = oldBlock->rowInPlayfield;
  replacement->setBlockType(newBlockType, secondary);
  replacement->setTreasure(newTreasureType);
  // Both crate kinds carry a fixed ball treasure, so these two lines must follow the general
  // setTreasure to override what the caller passed.
  if (newBlockType == BlockType::goldBallCrate) replacement->setTreasure(BlockTreasureType::ball_gold);
  if (newBlockType == BlockType::ballCrate) replacement->setTreasure(BlockTreasureType::ball_standard);
  replacement->setBlockAngle(randomRotation, newRotation, false);
  // A solid block replacing a solid one inherits the hit points that are left, so 7 stays 7. A
  // solid one replacing a non-solid one gets the value of its level row. Non-solid kinds, and rows
  // that cannot be looked up, end with 1.
  std::int32_t hitPoints = 1;
  if (BlockKinds::blockTypeIsSolid(newBlockType)) {
    if (BlockKinds::blockTypeIsSolid(oldBlock->currentType())) {
      hitPoints = oldBlock->currentHitPoints();
    } else if (const auto levelRow = board_.build().levelRowAt(oldBlock->rowIndex)) {
      // The formula counts rows from one, so rowIndex 4 is passed as 5. The null difficulty leaves
      // the value unadjusted.
      hitPoints = ProceduralLevelFactory::hitPointsForBlock(oldBlock->rowIndex + 1, state_.levelBaseHPOffset,
                                                            newBlockType, *levelRow, nullptr);
    }
  }
  replacement->setHitPoints(hitPoints);
  replacement->setWorldPosition(oldBlock->worldPosition());
  // The old block may be listed in a presented row or in one still to come, so both lists are
  // searched. This has to happen before the block returns to the pool, or a row would keep
  // pointing at a block that can be handed out again.
  for (Row& row : board_.rowClearCheckersActive) row.replaceBlock(oldBlock, replacement);
  for (Row& row : board_.rowClearCheckersToCome) row.replaceBlock(oldBlock, replacement);
  board_.returnToPool(oldBlock, false);
  return replacement;
}

// Puts a block straight into its cell with no flight. The cell is not checked for another
// occupant, so the caller must choose a free one. Returns null for the kind none or when the pool
// yields nothing.
PooledBlock* BoardTransforms::instantInsertBlockAt(BlockType newType, std::int32_t hp, std::int32_t rowInPlayfield,
                                                   std::int32_t column, bool randomiseRotation) {
  if (newType == BlockType::none) return nullptr;
  const BlockType secondary = board_.build().GetSecondaryBlockType(newType);
  PooledBlock* block = board_.blockPool.nextBlock(newType, true);
  if (block == nullptr) return nullptr;
  block->appearAtColumn(column, true, true);
  // With 12 rows presented, playfield row 3 gives rowIndex 9, and row 1 gives 11, the newest
  // presented row counted from zero.
  block->rowIndex = board_.rowsPresented - rowInPlayfield;
  block->rowInPlayfield = rowInPlayfield;
  block->setBlockType(newType, secondary);
  block->setHitPoints(BlockKinds::blockTypeIsSolid(newType) ? hp : 1);
  block->setBlockAngle(randomiseRotation, 0, false);
  block->setWorldPosition(board_.worldPosition(column, rowInPlayfield));
  joinPresentedRow(*block);
  return block;
}

// The block belongs to its new cell from the start: column, rows and row list are set here, and
// just its world position, collider layer and spawning flag wait for the landing. The old row and
// column serve to find where the flight begins.
PooledBlock* BoardTransforms::insertBlockAt(BlockType newType, BlockTreasureType treasureType, std::int32_t hp,
                                            std::int32_t oldRowInPlayfield, std::int32_t oldColumn,
                                            std::int32_t newRowInPlayfield, std::int32_t newColumn,
                                            const PooledBlock* parentBlock) {
  if (newType == BlockType::none) return nullptr;
  PooledBlock* block = board_.blockPool.nextBlock(newType, true);
  if (block == nullptr) return nullptr;
  block->appearAtColumn(newColumn, true, true);
  block->rowIndex = board_.rowsPresented - newRowInPlayfield;
  block->rowInPlayfield = newRowInPlayfield;
  // No inner block is drawn here, unlike in instantInsertBlockAt.
  block->setBlockType(newType, BlockType::none);
  block->setTreasure(treasureType);
  block->setHitPoints(BlockKinds::blockTypeIsSolid(newType) ? hp : 1);

  const Vector3 to = board_.worldPosition(newColumn, newRowInPlayfield);
  const Vector3 parentCell = board_.worldPosition(oldColumn, oldRowInPlayfield);
  // The flight starts halfway between the parent's cell and the new one: x 2 and x 4 give 3. Depth
  // comes from the board's zero position.
  const Vector3 from{(parentCell.x + to.x) * 0.5f, (parentCell.y + to.y) * 0.5f, board_.zeroPosition.z};
  block->setCurrentlySpawning(true);
  // This layer is not part of kBlockMask, so box queries using that mask pass over the block until
  // land() restores its own layer.
  block->setColliderLayer(BoardLayers::kInsertingBlockLayer);
  block->setWorldPosition(from);
  // Worked out now and captured as a flag, so that landing does not need the parent, which may
  // have left the board by then.
  const bool fromPinata = parentBlock != nullptr && parentBlock->currentType() == BlockType::pinata;
  // The single way to end this flight, whether the routine finishes, landFlyingBlocks cuts it
  // short or there is no host. It holds a plain pointer, so the flight must not outlive the
  // block's stay on the board.
  auto land = [block, to, fromPinata] {
    block->setWorldPosition(to);
    if (fromPinata) block->setVisualScale({1.0f, 1.0f, 1.0f});
    block->setCurrentlySpawning(false);
    block->revertColliderLayer();
  };
  const AnimationCurve ease =
      parentBlock != nullptr ? parentBlock->insertNewBlockLerpCurve() : block->insertNewBlockLerpCurve();
  Component* host = board_.deferredWorkHost.get();
  if (host == nullptr) {
    land();
  } else {
    const float flightTime = ease.duration();
    // The routine is given a linear curve and the shaping happens here: t is scaled to the curve's
    // own duration, so t 0.5 on a 0.4 second curve reads it at 0.2. Clamping to 0..1 keeps the
    // block between start and cell even if the curve overshoots.
    auto step = [block, from, to, ease, flightTime](float t) {
      const float eased = std::clamp(ease.evaluate(std::min(t, 1.0f) * flightTime), 0.0f, 1.0f);
      block->setWorldPosition(AnimationHelper::lerpNoClamp(from, to, eased));
    };
    // Finished flights are pruned whenever a new one is about to be added, which keeps the list
    // from growing through a level.
    std::erase_if(flights_, [](const Flight& flight) { return flight.work.isDone(); });
    if (auto work = AnimationHelper::lerpMe(host, flightTime, AnimationCurve::linear(), step, land)) {
      flights_.push_back({*work, block, land});
    }
  }
  joinPresentedRow(*block);
  return block;
}

// Sets nothing but the kind: the block gets no cell, hit points or row list here.
PooledBlock* BoardTransforms::makeBlockForTestingPurposes(BlockType newType) {
  PooledBlock* block = board_.blockPool.nextBlock(newType, true);
  if (block != nullptr) block->setBlockType(newType, BlockType::none);
  return block;
}

// Stops the chosen routines and runs their landing steps right away, so the blocks stand in their
// target cells when this returns.
void BoardTransforms::landFlyingBlocks(const PooledBlock* onlyBlock) {
  Component* host = board_.deferredWorkHost.get();
  std::vector<Flight> flying;
  // Taking the list out first lets flights of other blocks be put back into an empty flights_
  // while the loop runs over its own copy.
  std::swap(flying, flights_);
  for (Flight& flight : flying) {
    if (flight.work.isDone()) continue;
    if (onlyBlock != nullptr && flight.block != onlyBlock) {
      flights_.push_back(std::move(flight));
      continue;
    }
    // The routine must stop before landing, or its next step would pull the block out of the cell
    // again.
    if (host != nullptr) host->stopRoutine(flight.work);
    flight.land();
  }
}

// Leaves blocks where they are and runs no landing step, unlike landFlyingBlocks. The records stay
// in flights_.
void BoardTransforms::stopFlights(Component& host) {
  for (const Flight& flight : flights_) {
    if (!flight.work.isDone()) host.stopRoutine(flight.work);
  }
}

// A rowIndex outside the presented rows is left out of the row lists. With 2 rows presented, a
// block put in playfield row 5 gets rowIndex -3, which lies before the level's first row.
void BoardTransforms::joinPresentedRow(PooledBlock& block) {
  if (block.rowIndex >= 0 && block.rowIndex < board_.totalRowsPresentedThisLevel()) {
    board_.rowClearCheckersActive[static_cast<std::size_t>(block.rowIndex)].addBlock(&block);
  }
}

// Picks blocks for a polymorph, solid ones first. If 5 are wanted from 3 solid and 6 other
// candidates, the 3 solid ones are joined by 2 random others; from 8 solid ones, 3 are dropped at
// random. When no more candidates exist than are wanted, all are returned.
std::vector<PooledBlock*> BoardTransforms::getBlocksToPolymorph(std::int32_t blockCount,
                                                                const std::vector<BlockType>& blockTypesToIgnore,
                                                                const PooledBlock* destroyedPolymorphBlock) {
  std::vector<PooledBlock*> candidates = board_.blockPool.activeBlocks;
  // Walking backwards means an erase shifts just the entries already looked at.
  for (auto i = candidates.size(); i-- > 0;) {
    const PooledBlock* block = candidates[i];
    const bool ignored = std::find(blockTypesToIgnore.begin(), blockTypesToIgnore.end(), block->pooledType()) !=
                         blockTypesToIgnore.end();
    if (block == destroyedPolymorphBlock || ignored || block->isBusy()) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // number.
  const auto wanted = static_cast<std::size_t>(std::max(blockCount, 0));
  if (wanted >= candidates.size()) return candidates;
  std::vector<PooledBlock*> result;
  for (auto i = candidates.size(); i-- > 0;) {
    if (!BlockKinds::blockTypeIsSolid(candidates[i]->pooledType())) continue;
    result.push_back(candidates[i]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  }
  while (result.size() < wanted && !candidates.empty()) result.push_back(ListExtensions::PopRandom(candidates));
  while (result.size() > wanted) ListExtensions::PopRandom(result);
  return result;
}

// Takes the active blocks out of their cells, then gives each a random free one, with up to 100
// draws per block. If one finds no place, the board is restored and the whole pass starts again.
// True means the blocks already stand in their new cells; false means the old layout is back.
bool BoardTransforms::shuffleAllActiveBlocks(std::int32_t shuffleLoopAttempts) {
  // A block still flying in would be pulled back to its old cell.
  landFlyingBlocks(nullptr);
  const std::int32_t lastRow = board_.rowsInPlayfield;
  // Columns run evenly around zero: 7 columns give 3, so draws go from -3 to 3, the upper bound of
  // Range being exclusive.
  const std::int32_t halfColumns = board_.columnCount / 2;
  std::vector<PooledBlock*> list = board_.blockPool.activeBlocks;
  // Shuffles a copy, so the pool's own order stays as it was while placement favours no block.
  ListExtensions::Shuffle(list);

  std::vector<ShuffleSpot> spots;
  spots.reserve(list.size());
  std::int32_t lastSum = 0;
  std::int32_t nextSum = 0;
  for (PooledBlock* block : list) {
    for (Row& row : board_.rowClearCheckersActive) row.removeBlock(block);
    if (BlockKinds::blockTypeIsSolid(block->pooledType())) {
      // The solid hit points in the last two rows are summed before the move and become the budget
      // for those rows, so that a shuffle does not pile more strength there than before.
      if (block->rowInPlayfield == lastRow) lastSum += block->currentHitPoints();
      if (block->rowInPlayfield == lastRow - 1) nextSum += block->currentHitPoints();
    }
    spots.push_back({block, block->rowInPlayfield, block->columnSpawnedIn, block->rowIndex, block->worldPosition(),
                     block->hasAdvancedOnce});
    // Out of every cell, so no lookup finds a block not yet placed again.
    block->rowInPlayfield = INT_MIN;
    block->columnSpawnedIn = INT_MIN;
  }
  // After a continue both rows may hold no solid hit points, and a budget of 0 would keep solid
  // blocks with hit points out of them. Fixed budgets of 5 and 10 apply instead.
  const bool rescued = board_.continuesUsedThisLevel > 0 && lastSum == 0 && nextSum == 0;
  const std::int32_t lastBudget = rescued ? 5 : lastSum;
  const std::int32_t nextBudget = rescued ? 10 : nextSum;
  std::int32_t lastPlaced = 0;
  std::int32_t nextPlaced = 0;

  for (PooledBlock* block : list) {
    const bool solid = BlockKinds::blockTypeIsSolid(block->pooledType());
    const std::int32_t hp = block->currentHitPoints();
    bool placed = false;
    for (int attempt = 0; attempt < 100 && !placed; ++attempt) {
      const std::int32_t column = KuldraRandom::Range(-halfColumns, halfColumns + 1);
      const std::int32_t row = KuldraRandom::Range(1, lastRow + 1);
      if (board_.blockAtPositionUsingStoredValues(column, row) != nullptr) continue;
      // With a budget of 10 and 8 already counted, a solid block of 3 would make 11, so this cell
      // is refused and another is drawn.
      if (solid && row == lastRow && lastPlaced + hp > lastBudget) continue;
      if (solid && row == lastRow - 1 && nextPlaced + hp > nextBudget) continue;
      if (row == lastRow) lastPlaced += hp;
      if (row == lastRow - 1) nextPlaced += hp;
      block->appearAtColumn(column, true, true);
      block->rowIndex = board_.rowsPresented - row;
      block->rowInPlayfield = row;
      block->setWorldPosition(board_.worldPosition(column, row));
      joinPresentedRow(*block);
      placed = true;
    }
    if (placed) continue;
    KDebug::LogWarning(std::string(kLog) +
                       "Failed to insert all blocks back in during the shuffle process so I'm going to restart the "
                       "whole process. Loop attempts = " +
                       std::to_string(shuffleLoopAttempts));
    // Every block goes back to its old cell, position and row, and forgets a placement of this
    // attempt (an anchor that never moved must not speed up), so a shuffle that gives up leaves the
    // board as it found it.
    for (const ShuffleSpot& spot : spots) {
      // A block placed earlier in this attempt is already in a row list. It has to come out before
      // joinPresentedRow below puts it back into its old row.
      for (Row& row : board_.rowClearCheckersActive) row.removeBlock(spot.block);
      spot.block->rowInPlayfield = spot.rowInPlayfield;
      spot.block->columnSpawnedIn = spot.column;
      spot.block->rowIndex = spot.rowIndex;
      spot.block->hasAdvancedOnce = spot.hasAdvancedOnce;
      spot.block->setWorldPosition(spot.position);
      joinPresentedRow(*spot.block);
    }
    // With a limit of 5 and a start at 0, passes 0 to 5 run, six in total, before the shuffle
    // gives up. Each retry draws a new order from the restored board.
    if (board_.shufflerLoopAttemptsBeforeBailing > shuffleLoopAttempts)
      return shuffleAllActiveBlocks(shuffleLoopAttempts + 1);
    return false;
  }
  return true;
}

// The plain shuffle settles the final cells first; the flights are then laid over it for show. If
// the shuffle gives up, no flight starts and no sound plays.
void BoardTransforms::shuffleAllActiveBlocks(const BlockShuffleConfig& blockShuffleConfig,
                                             std::int32_t shuffleLoopAttempts) {
  std::vector<std::pair<PooledBlock*, Vector3>> starts;
  starts.reserve(board_.blockPool.activeBlocks.size());
  // Read before the shuffle lands pending flights, so a block caught in mid-air starts from where
  // it was seen.
  for (PooledBlock* block : board_.blockPool.activeBlocks) starts.emplace_back(block, block->worldPosition());
  if (!shuffleAllActiveBlocks(shuffleLoopAttempts)) return;
  for (const auto& [block, from] : starts) flyForShuffle(*block, from, blockShuffleConfig);
  board_.playBoardSound("EVENT_Powerup_Shuffler_Shuffle");
  board_.runLater(0.25f, [this] { board_.playBoardSound("EVENT_Powerup_Shuffler_WumbleMove"); });
}

// Expects the block to stand in its new cell already, since the target is read from its position.
// The first step of the routine then moves it back along the path from its old place.
void BoardTransforms::flyForShuffle(PooledBlock& block, Vector3 from, const BlockShuffleConfig& config) {
  const Vector3 to = block.worldPosition();
  ShuffleBlockCurveItem curves;
  // An empty list leaves the default pair, linear in both directions.
  if (!config.listOfCurves.empty()) {
    curves = config.listOfCurves[static_cast<std::size_t>(
        KuldraRandom::Range(0, static_cast<std::int32_t>(config.listOfCurves.size())))];
  }
  PooledBlock* flying = &block;
  auto land = [flying, to] {
    flying->setWorldPosition(to);
    flying->animateSolidBlockIdles();
  };
  Component* host = board_.deferredWorkHost.get();
  if (host == nullptr) {
    land();
    return;
  }
  // Progress is shaped twice: v has already passed through the ease-out curve, then each axis
  // applies its own. An xCurve value of 0.5 between x 1 and x 3 gives 2. Depth stays at the
  // starting value until landing.
  auto step = [flying, from, to, curves](float v) {
    flying->setWorldPosition({from.x + (to.x - from.x) * curves.xCurve.evaluate(v),
                              from.y + (to.y - from.y) * curves.yCurve.evaluate(v), from.z});
  };
  AnimationHelper* shared = AnimationHelper::instance();
  const AnimationCurve ease =
      shared != nullptr ? shared->curveWithType(AnimationCurveType::easeOut) : AnimationCurve::linear();
  std::erase_if(flights_, [](const Flight& flight) { return flight.work.isDone(); });
  if (auto work = AnimationHelper::lerpMe(host, config.timeForEachShuffle, ease, step, land)) {
    flights_.push_back({*work, flying, land});
  }
}

// Empties the blocks on the board and those still to come. Both lists shrink as blocks return to
// the pool, hence the backward walk and the renewed bounds check, which covers a return that
// removes more than one entry.
void BoardTransforms::forceDestroyAllActiveBlocks() {
  auto& active = board_.blockPool.activeBlocks;
  for (auto i = active.size(); i-- > 0;) {
    if (i >= active.size()) continue;
    if (active[i] == nullptr) {
      KDebug::LogError(std::string(kLog) + "Somehow blockPool.activeBlocks has a null entry at index '" +
                       std::to_string(i) + "'");
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    board_.returnToPool(active[i], true);
  }
  auto& toCome = board_.blockPool.blocksToCome;
  for (auto i = toCome.size(); i-- > 0;) {
    if (i >= toCome.size()) continue;
    if (toCome[i] == nullptr) {
      KDebug::LogError(std::string(kLog) + "Somehow blockPool.blocksToCome has a null entry at index '" +
                       std::to_string(i) + "'");
      toCome.erase(toCome.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    board_.blockPool.returnToPool(toCome[i]);
  }
}

// With a host one wave falls now and dropNextWave times the rest. Without one there is no timer,
// so the loop drops the waves at once; it ends because each call removes at least one record.
void BoardTransforms::dropDestroyedBlocks() {
  if (board_.deferredWorkHost.get() == nullptr) {
    while (!board_.destroyedBlockList.empty()) dropNextWave();
    return;
  }
  dropNextWave();
}

// Collects up to seven solid records from the front of the list; non-solid ones met on the way are
// discarded. Sixteen solid records fall as waves of 7, 7 and 2.
void BoardTransforms::dropNextWave() {
  if (board_.destroyedBlockList.empty()) return;
  std::vector<BlockMeta> wave;
  wave.reserve(7);
  while (wave.size() < 7 && !board_.destroyedBlockList.empty()) {
    BlockMeta record = ListExtensions::PopFirst(board_.destroyedBlockList);
    if (BlockKinds::blockTypeIsSolid(record.blockType)) wave.push_back(std::move(record));
  }
  dropBlocks(wave, 0);
  // The timer is set even after the last wave; the call it makes finds the list empty and ends the
  // chain.
  if (board_.deferredWorkHost.get() != nullptr) board_.runLater(board_.dropEmAllDelay, [this] { dropNextWave(); });
}

// Fills one row from left to right, index 0 to 6 becoming columns -3 to 3. Records beyond the
// seventh are ignored, and a column stays empty when the pool has no block for it. The blocks fall
// with 0 hit points and join no row list.
void BoardTransforms::dropBlocks(const std::vector<BlockMeta>& blockMeta, std::int32_t levelRow) {
  const std::size_t count = std::min<std::size_t>(blockMeta.size(), 7);
  for (std::size_t i = 0; i < count; ++i) {
    const BlockMeta& record = blockMeta[i];
    const auto column = static_cast<std::int32_t>(i % 7) - 3;
    const BlockType shown = record.blockTypeForDisplay();
    PooledBlock* block = board_.blockPool.nextBlock(shown, true);
    if (block == nullptr) continue;
    block->rowIndex = levelRow;
    block->appearAtColumn(column, false, true);
    block->setWorldPosition(board_.worldPosition(column, 0));
    block->prepareAdvance(board_.blockSize, board_.zeroPosition);
    block->setBlockType(shown, record.blockTypeSecondary);
    block->setTreasure(record.treasure);
    block->setBlockAngle(record.randomAngle, record.angle, false);
    block->setHitPoints(0);
    block->setToFall();
  }
}

}  // namespace carom
