/*
 * Composes a level's blocks before they are shown. resetLevel takes over the level's settings and
 * lists its set rows in levelSetIDs; buildAllRows then turns those rows into block records and the
 * records into hidden pooled blocks. Mechanics that lack a fitting inner block wait until the rows
 * are built, because their content is drawn from uniqueBlocksInLevel, and the number of objective
 * blocks is corrected last. The ball, blob and extra-block counters carry over from row to row, so
 * rows must be composed in order.
 */
#include "levels/board/LevelBuild.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "levels/board/LevelBuildState.h"
#include "levels/board/LevelObjective.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/board/SeededSection.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/Objects.h"

namespace carom {

namespace {

constexpr const char* kBuildLog = "[ProceduralLevelFactory] ";

// True for a block that can hold another but has no inner kind, or one its kind does not allow.
// Such records are finished in buildDelayedBlocks.
bool isDelayedMechanic(const BlockMeta& meta) {
  const BlockType shown = meta.blockTypeForDisplay();
  if (!BlockKinds::blockTypeCanHaveSecondaryBlock(shown)) return false;
  return meta.blockTypeSecondary == BlockType::none ||
         !BlockKinds::isAllowedSecondarySetup(shown, meta.blockTypeSecondary);
}

// Tells whether a drawn kind may go inside the mechanic. A polymorph also refuses the objective's
// own kind. Mechanics not listed accept nothing here, so buildDelayedBlocks gives them a square.
bool pickFitsInside(BlockType mechanic, BlockType pick, BlockType objectiveType) {
  switch (mechanic) {
    case BlockType::polymorph:
      return BlockKinds::blockTypeIsAllowedForPolymorph(pick) && pick != objectiveType;
    case BlockType::jelly:
      return BlockKinds::blockTypeIsAllowedForJelly(pick);
    case BlockType::knock:
      return BlockKinds::blockTypeIsAllowedForKnockBlocks(pick);
    case BlockType::hermit:
      return BlockKinds::blockTypeIsAllowedForHermit(pick);
    default:
      return false;
  }
}

// For these two kinds the inner block counts towards the objective, and it can be exchanged
// without replacing the outer block.
bool holdsInnerBlock(BlockType type) { return type == BlockType::hermit || type == BlockType::jelly; }

}  // namespace

// Composes one row and decides whether it gets a ball crate, a blob or an extra block. These come
// from counters that build up over rows, so a caller that wants a row on its own asks for a reset
// first.
std::vector<BlockMeta> LevelBuild::buildRowMeta(const LevelRowMeta& levelRow, bool resetCountersFirst) {
  if (resetCountersFirst) {
    board_.ballCounter = 0;
    state_.blobCounter = 0;
    state_.extraBlockCount = 0;
  }
  float dropAdjust = 1.0f;
  if (board_.difficultyMeta) {
    dropAdjust = board_.difficultyMeta->ballDropAdjust;
    // Fractions add up from row to row: an extraBlocks value of 0.25 gives one extra block in
    // every fourth row.
    state_.extraBlockCount += board_.difficultyMeta->extraBlocks;
  }
  bool extraBlock = false;
  if (state_.extraBlockCount >= 1.0f) {
    state_.extraBlockCount -= 1.0f;
    extraBlock = true;
  }
  // A row worth 1 with a drop adjustment of 0.5 makes a ball due every second row.
  board_.ballCounter += dropAdjust * levelRow.ballCounter;
  const float ballsDue = board_.ballCounter;
  state_.blobCounter += 1.0f;
  // The counter restarts at 0 in a row with a blob or ooze, so a spacing of 3 allows the next one
  // from the third row after it.
  const bool blobsAllowed = state_.blobCounter >= levelRow.blobSpacing;
  // When the row does not take balls, the counter keeps its value and the ball falls due in a
  // later row.
  const bool crateDue = ballsDue >= 1.0f && levelRow.shouldTryToAddBall();

  std::vector<BlockMeta> row = board_.blockRowControl.blocksWithRow(levelRow, blobsAllowed, extraBlock);
  std::size_t crateIndex = 0;
  // In a row of two or more, the crate replaces a block without treasure, so that no loot is lost.
  // A row of one uses index 0.
  if (crateDue && row.size() >= 2) {
    state_.notLootListCache.clear();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i].treasure == BlockTreasureType::none) state_.notLootListCache.push_back(static_cast<std::int32_t>(i));
    }
    crateIndex = static_cast<std::size_t>(ListExtensions::PickRandom(state_.notLootListCache));
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    BlockMeta& meta = row[i];
    if (crateDue && i == crateIndex) {
      meta.blockType = BlockType::ballCrate;
      meta.blockTypeSecondary = BlockType::none;
      meta.treasure = BlockTreasureType::ball_standard;
      // Subtracting 1 instead of clearing keeps the remainder: 1.3 leaves 0.3 towards the next
      // ball. An empty row does not reach this line, so its ball stays due.
      board_.ballCounter -= 1.0f;
    } else if (meta.blockType == BlockType::blobGreen || meta.blockType == BlockType::ooze) {
      state_.blobCounter = 0;
    }
  }
  return row;
}

// Scales the row's factor for the kind by the row number, counted from one, plus the level's
// offset. Row 10 with offset 4 and factor 1.5 gives 21, and a difficulty adjustment of 2 makes
// that 42. Non-solid kinds, sand and unbreakable blocks have fixed values that neither row nor
// difficulty changes.
std::int32_t LevelBuild::hitPointsForBlock(std::int32_t rowCount, std::int32_t baseHPOffset, BlockType blockType,
                                           const LevelRowMeta& levelRow, const PlayerDifficultyMeta* diffMeta) {
  float adjust = 1.0f;
  // The adjustment is skipped on normal difficulty, whatever value the record holds.
  if (diffMeta != nullptr && diffMeta->difficultyLevel != PlayerDifficulty::normal) adjust = diffMeta->normalHPAdjust;
  if (!BlockKinds::blockTypeIsSolid(blockType)) return 1;
  float factor = levelRow.regularHPFactor;
  switch (blockType) {
    case BlockType::sand:
      return 1;
    case BlockType::unbreakable:
      return 999;
    case BlockType::squareHard:
      factor = levelRow.hardHPFactor;
      break;
    case BlockType::squareVeryHard:
      factor = levelRow.vhardHPFactor;
      break;
    case BlockType::blobGreen:
    case BlockType::ooze:
      factor = levelRow.blobHPFactor;
      break;
    default:
      break;
  }
  const float scaled = factor * static_cast<float>(rowCount + baseHPOffset);
  const float value = adjust * scaled;
  // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes
  // 4. Results below 2, zero and negative ones included, end as 1.
  const float rounded = std::nearbyint(value);
  return rounded < 2.0f ? 1 : static_cast<std::int32_t>(rounded);
}

// Reads the block's rowIndex and current kind, so both must be set before this call.
void LevelBuild::setHitPoints(PooledBlock& theBlock, const LevelRowMeta& levelRow) {
  theBlock.setHitPoints(hitPointsForBlock(theBlock.rowIndex + 1, state_.levelBaseHPOffset, theBlock.currentType(),
                                          levelRow, board_.difficultyMeta ? &*board_.difficultyMeta : nullptr));
}

// Takes over the level's identity, objective and row list, which buildAllRows reads later. The old
// set list is cleared first because addLevelSet appends.
void LevelBuild::resetLevel(const LevelMeta& theLevel) {
  board_.currentLevelID = theLevel.itemID;
  state_.levelBaseHPOffset = theLevel.baseHPOffset;
  board_.levelID = theLevel.levelID;
  board_.mapId = theLevel.mapId;
  board_.objectiveMode = theLevel.objectiveMode;
  board_.objectiveCount = theLevel.objectiveCount;
  board_.clearLevelSets();
  for (const std::string& entry : theLevel.levelSets) addLevelSet(entry);
  state_.rowTotalForSuccess = LevelController::totalMovesForLevel(theLevel);
  // A board without a tileset controller (tools, tests) keeps whatever art is current.
  if (findObjectOfType<TilesetController>() != nullptr) {
    TilesetController::setTileset(theLevel);
    TilesetController::setTheme(theLevel);
  }
  board_.resetFactory();
}

// Splits a comma-separated list and adds one entry per row of each set, in order. If a has 3 rows
// and b has 2, "a,b" gives a0, a1, a2, b0, b1. Spaces are not trimmed and would become part of the
// id. A missing string adds nothing.
void LevelBuild::addLevelSet(std::optional<std::string_view> levelSetString) {
  if (!levelSetString) return;
  std::string_view text = *levelSetString;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string id(text.substr(0, comma));
    const std::int32_t rows = board_.blockRowControl.totalRowsForLevel(id);
    for (std::int32_t row = 0; row < rows; ++row) board_.levelSetIDs.emplace_back(id, row);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

std::int32_t LevelBuild::rowsInLevelSet(std::string_view levelSetID) {
  return levelSetID.empty() ? 0 : board_.blockRowControl.totalRowsForLevel(levelSetID);
}

// One row that is not specific is enough. Rows that cannot be looked up are passed over.
bool LevelBuild::levelSetHasProceduralContent(std::string_view levelSetID) {
  const std::int32_t rows = rowsInLevelSet(levelSetID);
  for (std::int32_t row = 0; row < rows; ++row) {
    const auto levelRow = board_.blockRowControl.levelRowFor(levelSetID, row);
    if (levelRow && !levelRow->isSpecificRow()) return true;
  }
  return false;
}

void LevelBuild::buildAllRows(std::uint64_t seed) {
  // Held in a named local so that it lasts until the build returns; a temporary would be gone
  // before the first row is drawn.
  const SeededSection seeded(seed);
  buildAllRows();
}

void LevelBuild::buildAllRows(std::string_view seed) {
  const SeededSection seeded(seed);
  buildAllRows();
}

// Appends one entry to rowClearCheckersToCome per level row, so that list must be empty
// beforehand: buildBlock later finds a row by using rowIndex as its position there.
void LevelBuild::buildAllRows() {
  KDebug::LogBlue(std::string(kBuildLog) + "buildAllRows()");
  board_.blockRowControl.resetDropRates();
  state_.blocksToDelayBuilding.clear();
  board_.ballCounter = 0;
  state_.blobCounter = 0;
  state_.extraBlockCount = 0;
  try {
    // The shorter of the two decides: 20 moves with 15 listed rows build 15. A negative total is
    // raised to 0 before the unsigned cast.
    const auto rows =
        std::min(static_cast<std::size_t>(std::max(state_.rowTotalForSuccess, 0)), board_.levelSetIDs.size());
    for (std::size_t r = 0; r < rows; ++r) {
      Row& row = board_.rowClearCheckersToCome.emplace_back();
      buildRow(static_cast<std::int32_t>(r), board_.levelSetIDs[r], row);
      // Finished rows are hidden and taken off the active list at once. If a later row fails, just
      // the unfinished row's blocks are still active for the handler below to put away.
      row.showHideBlocks(false);
      board_.blockPool.deactivateBlocks(row.activeBlocks);
    }
    // Runs after the loop so that the inner blocks can be drawn from the kinds of the whole level.
    buildDelayedBlocks();
  } catch (const std::exception& failure) {
    KDebug::LogError(std::string(kBuildLog) + "buildAllRows() stopped part-way: " + failure.what());
    // Blocks of the unfinished row wait hidden like every other built block.
    for (PooledBlock* block : std::vector<PooledBlock*>(board_.blockPool.activeBlocks)) {
      // The loop runs over a copy because deactivateBlock changes the pool's active list.
      block->setObjectActive(false);
      board_.blockPool.deactivateBlock(block);
    }
    // Rows finished before the failure stay, but objectives are not balanced on a part-built
    // level.
    return;
  }
  // Guarded separately, so that a failure here is logged and the rows already built are kept.
  try {
    addOrRemoveObjectivesFromLevel();
  } catch (const std::exception& failure) {
    KDebug::LogError(std::string(kBuildLog) + "Failed to add all the objectives to level. Got exception: " + failure.what());
  }
}

// Translates a row number of the whole level into a set and a row within that set. Numbers outside
// the list give null, which callers must check.
std::shared_ptr<LevelRowMeta> LevelBuild::levelRowAt(std::int32_t rowIndex) {
  if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= board_.levelSetIDs.size()) return nullptr;
  const LevelSetIndicator& indicator = board_.levelSetIDs[static_cast<std::size_t>(rowIndex)];
  return board_.blockRowControl.levelRowFor(indicator.levelID, indicator.setRow);
}

void LevelBuild::buildRow(std::int32_t rowIndex, const LevelSetIndicator& indicator, Row& rowChecker) {
  const auto levelRow = board_.blockRowControl.levelRowFor(indicator.levelID, indicator.setRow);
  if (!levelRow) {
    // No set has rows at all: nothing can be composed, and the build goes on with an empty row.
    KDebug::LogError(std::string(kBuildLog) + "Level '" + board_.currentLevelID + "' has no row for set '" +
                     indicator.levelID + "' row " + std::to_string(indicator.setRow));
    return;
  }
  // The counters go on from the previous row, as buildAllRows cleared them once for the level. The
  // records are taken by reference because buildBlock may change them.
  for (BlockMeta& meta : buildRowMeta(*levelRow, false)) {
    if (meta.blockType == BlockType::none && meta.blockTypeSecondary == BlockType::none &&
        meta.treasure == BlockTreasureType::none) {
      KDebug::LogError(std::string(kBuildLog) + "Level '" + board_.levelID + "' in map '" + board_.mapId +
                       "' somehow has a BlockMeta with no block types or treasure types defined. This shouldn't be "
                       "able to happen is probably indicative of a bigger problem.");
      continue;
    }
    // Set before the record is copied to the delayed list, since buildBlock uses it later to find
    // the row again.
    meta.rowIndex = rowIndex;
    if (isDelayedMechanic(meta)) {
      state_.blocksToDelayBuilding.push_back(meta);
    } else {
      buildBlock(meta, levelRow.get(), &rowChecker, false);
    }
  }
}

// Turns a record into a pooled block and enters it in its row. Null for levelRow or rowChecker
// means they are looked up from the record's rowIndex. The last flag is for delayed blocks, which
// come after their row has been put away and so must be put away one by one.
void LevelBuild::buildBlock(BlockMeta& blockMeta, const LevelRowMeta* levelRow, Row* rowChecker,
                            bool deactivateBlockOnCreation) {
  // Older data names the inner kind first. A square that holds a polymorph, where that pairing is
  // not allowed, becomes a polymorph that holds a square.
  if (!BlockKinds::isAllowedSecondarySetup(blockMeta.blockType, blockMeta.blockTypeSecondary) &&
      (blockMeta.blockTypeSecondary == BlockType::knock || blockMeta.blockTypeSecondary == BlockType::polymorph)) {
    KDebug::LogWarning(std::string(kBuildLog) +
                       "Handling legacy polymorph and knock block definitions by switching assignments");
    std::swap(blockMeta.blockType, blockMeta.blockTypeSecondary);
  }
  const BlockType shown = blockMeta.blockTypeForDisplay();
  PooledBlock* block = board_.blockPool.nextBlock(shown, true);
  if (block == nullptr) {
    KDebug::LogError(std::string(kBuildLog) + "buildBlock() failed to get a block of type " + BlockKinds::memberName(shown) +
                     " from the blockPool");
    return;
  }
  block->rowIndex = blockMeta.rowIndex;
  block->appearAtColumn(blockMeta.positionIndex, false, false);
  block->setWorldPosition(board_.worldPosition(blockMeta.positionIndex, 0));
  block->setBlockType(shown, blockMeta.blockTypeSecondary);
  block->setTreasure(blockMeta.treasure);
  if (shown == BlockType::goldBallCrate) {
    // The treasure is written into the record as well, because the record may join
    // uniqueBlocksInLevel and a delayed mechanic can copy its treasure. Crates are given no angle.
    blockMeta.treasure = BlockTreasureType::ball_gold;
    block->setTreasure(blockMeta.treasure);
  } else if (shown == BlockType::ballCrate) {
    blockMeta.treasure = BlockTreasureType::ball_standard;
    block->setTreasure(blockMeta.treasure);
  } else {
    block->setBlockAngle(blockMeta.randomAngle, blockMeta.angle, false);
    // The final argument selects the inner block, which has an angle of its own.
    block->setBlockAngle(blockMeta.randomAngle, blockMeta.secondaryAngle, true);
  }
  std::shared_ptr<LevelRowMeta> lookedUp;
  if (levelRow == nullptr) {
    lookedUp = levelRowAt(blockMeta.rowIndex);
    levelRow = lookedUp.get();
  }
  if (rowChecker == nullptr && blockMeta.rowIndex >= 0 && blockMeta.rowIndex < board_.rowsToCome()) {
    rowChecker = &board_.rowClearCheckersToCome[static_cast<std::size_t>(blockMeta.rowIndex)];
  }
  // Must follow rowIndex and setBlockType above, as both enter the calculation. Without a level
  // row no hit points are set here.
  if (levelRow != nullptr) setHitPoints(*block, *levelRow);
  if (rowChecker != nullptr) rowChecker->addBlock(block);
  // Position is left out of the comparison, so the same record in ten cells is listed once and
  // does not become ten times as likely in later draws.
  const bool known =
      std::any_of(state_.uniqueBlocksInLevel.begin(), state_.uniqueBlocksInLevel.end(),
                  [&](const BlockMeta& unique) { return BlockMeta::EqualsIgnoringPosition(unique, blockMeta); });
  if (!known) state_.uniqueBlocksInLevel.push_back(blockMeta);
  if (deactivateBlockOnCreation) {
    block->setObjectActive(false);
    board_.blockPool.deactivateBlock(block);
  }
}

// Finds an inner block for each waiting mechanic and then builds it. buildBlock may add the
// finished mechanic to uniqueBlocksInLevel, so later entries can draw from a longer list than
// earlier ones.
void LevelBuild::buildDelayedBlocks() {
  if (state_.blocksToDelayBuilding.empty()) return;
  if (state_.uniqueBlocksInLevel.empty()) {
    KDebug::LogError(std::string(kBuildLog) +
                     "buildDelayedBlocks() was called but the uniqueBlocksInLevel list is empty. Something very bad "
                     "has gone wrong before now.");
    return;
  }
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  for (BlockMeta& entry : state_.blocksToDelayBuilding) {
    // A copy, so it stays valid when the list grows in buildBlock.
    BlockMeta pick = ListExtensions::PickRandom(state_.uniqueBlocksInLevel);
    bool found = false;
    for (int tries = 0; tries < 100; ++tries) {
      if (pickFitsInside(entry.blockType, pick.blockType, objectiveType)) {
        found = true;
        break;
      }
      // No draw follows the hundredth check, so the pick used below is the one last tested.
      if (tries < 99) pick = ListExtensions::PickRandom(state_.uniqueBlocksInLevel);
    }
    // After 100 misfits the mechanic gets a plain square without treasure, though the angle still
    // comes from the last pick.
    entry.blockTypeSecondary = found ? pick.blockType : BlockType::square;
    entry.treasure = found ? pick.treasure : BlockTreasureType::none;
    entry.randomAngle = pick.randomAngle;
    entry.angle = pick.angle;
    // The two nulls make buildBlock find the level row and the row list through entry.rowIndex.
    buildBlock(entry, nullptr, nullptr, true);
  }
}

// Draws up to 100 times from the level's kinds until one is allowed inside blockType, and falls
// back to a square. Kinds that cannot hold a block give none.
BlockType LevelBuild::GetSecondaryBlockType(BlockType blockType) {
  if (!BlockKinds::blockTypeCanHaveSecondaryBlock(blockType)) return BlockType::none;
  if (state_.uniqueBlocksInLevel.empty()) {
    KDebug::LogError(std::string(kBuildLog) + "GetSecondaryBlockType(" + BlockKinds::memberName(blockType) +
                     ") was called while uniqueBlocksInLevel.Count == 0");
    return BlockType::square;
  }
  for (int tries = 0; tries < 100; ++tries) {
    const BlockType pick = ListExtensions::PickRandom(state_.uniqueBlocksInLevel).blockType;
    if (BlockKinds::isAllowedSecondarySetup(blockType, pick)) return pick;
  }
  return BlockType::square;
}

// A block counts by its own kind or, for hermit and jelly, by what it holds. The content of other
// mechanics, such as a polymorph, is not counted.
bool LevelBuild::isBlockValidForObjectiveType(const PooledBlock& block, BlockType objectiveType) const {
  if (block.pooledType() == objectiveType) return true;
  return holdsInnerBlock(block.pooledType()) && block.secondaryBlockType() == objectiveType;
}

// Brings the number of waiting objective blocks to the level's target: a target of 10 adds 3 when
// 7 are found and removes 2 when 12 are found. Clear-all levels have no such target.
void LevelBuild::addOrRemoveObjectivesFromLevel() {
  if (board_.objectiveMode == LevelObjectiveMode::clearAll) return;
  // With no row to come there is nowhere to put or take objective blocks.
  if (board_.rowClearCheckersToCome.empty()) return;
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  std::int32_t sum = 0;
  // Counts the pool's waiting blocks, so the rows must have been deactivated before this runs.
  for (const PooledBlock* block : board_.blockPool.blocksToCome)
    sum += isBlockValidForObjectiveType(*block, objectiveType) ? 1 : 0;
  if (board_.objectiveCount - sum > 0) {
    addObjectivesToLevel(board_.objectiveCount - sum);
  } else if (sum != board_.objectiveCount) {
    removeObjectivesFromLevel(sum - board_.objectiveCount);
  }
}

// Works in passes, drawing one random row per missing objective and converting at most one block
// for each draw. Draws that hit an empty row or an existing objective are made up in the next
// pass. Each pass lowers count by at least one or gives up, so the loop ends.
void LevelBuild::addObjectivesToLevel(std::int32_t count) {
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  while (count > 0) {
    std::vector<std::int32_t> rowsDrawn;
    for (std::int32_t i = 0; i < count; ++i) rowsDrawn.push_back(KuldraRandom::Range(0, board_.rowsToCome()));
    std::int32_t added = 0;
    for (const std::int32_t rowIndex : rowsDrawn) {
      const auto& blocks = board_.rowClearCheckersToCome[static_cast<std::size_t>(rowIndex)].activeBlocks;
      if (blocks.empty()) continue;
      // A row with a single block offers that one even if it carries treasure; longer rows draw
      // among blocks without any.
      PooledBlock* block = blocks.front();
      if (blocks.size() >= 2) {
        state_.notLootListCache.clear();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          if (blocks[i]->treasure() == BlockTreasureType::none)
            state_.notLootListCache.push_back(static_cast<std::int32_t>(i));
        }
        block = blocks[static_cast<std::size_t>(ListExtensions::PickRandom(state_.notLootListCache))];
      }
      if (isBlockValidForObjectiveType(*block, objectiveType)) continue;
      added += makeObjective(block) ? 1 : 0;
    }
    // Random draws can all land on rows that are already full of objectives; before giving up, look for
    // any block that can still take one.
    if (added == 0 && !makeFirstPossibleObjective()) {
      KDebug::LogWarning(std::string(kBuildLog) + "Level '" + board_.currentLevelID + "' could not take " +
                         std::to_string(count) + " more objective blocks");
      return;
    }
    // When the draws added nothing, makeFirstPossibleObjective has converted exactly one block,
    // which the minimum of 1 accounts for.
    count -= std::max<std::int32_t>(added, 1);
  }
}

// Hermit and jelly stay and receive the objective as their inner block. Other kinds are replaced
// outright, after which the pointer passed in must not be used for the row any more. False means
// the pool had no replacement.
bool LevelBuild::makeObjective(PooledBlock* block) {
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  if (holdsInnerBlock(block->pooledType())) {
    block->setSecondaryBlockType(objectiveType);
    return true;
  }
  return replaceHiddenBlock(block, objectiveType, LevelObjective::treasureType(board_.objectiveMode));
}

bool LevelBuild::makeFirstPossibleObjective() {
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  // A row's list changes only when a block becomes an objective, and the search ends there.
  for (const auto& row : board_.rowClearCheckersToCome) {
    const auto& blocks = row.activeBlocks;
    for (PooledBlock* block : blocks) {
      // The same rule as for the random draws: treasure is spared unless the block is alone in its
      // row.
      const bool drawable = blocks.size() == 1 || block->treasure() == BlockTreasureType::none;
      if (drawable && !isBlockValidForObjectiveType(*block, objectiveType) && makeObjective(block)) return true;
    }
  }
  return false;
}

// Converts every second counting block, which spreads the removals over the level. With A to E
// counting and 4 to remove, the first pass takes B and D, the second C and the third E, leaving A.
// The alternation runs on across rows and starts anew with each pass.
void LevelBuild::removeObjectivesFromLevel(std::int32_t count) {
  const BlockType objectiveType = LevelObjective::blockType(board_.objectiveMode);
  while (count > 0) {
    std::int32_t converted = 0;
    bool convertNext = false;
    for (std::size_t r = 0; r < board_.rowClearCheckersToCome.size() && converted < count; ++r) {
      auto& blocks = board_.rowClearCheckersToCome[r].activeBlocks;
      for (std::size_t i = 0; i < blocks.size() && converted < count; ++i) {
        PooledBlock* block = blocks[i];
        if (!isBlockValidForObjectiveType(*block, objectiveType)) continue;
        const bool convert = convertNext;
        convertNext = !convertNext;
        if (!convert) continue;
        if (holdsInnerBlock(block->pooledType())) {
          // The outer block stays and just its content changes to a ball crate; other counting
          // blocks become plain squares without treasure.
          block->setSecondaryBlockType(BlockType::ballCrate);
          ++converted;
        } else if (replaceHiddenBlock(block, BlockType::square, BlockTreasureType::none)) {
          ++converted;
        }
      }
    }
    // The last counting block of a pass is never a second one, so a pass can convert nothing.
    if (converted == 0) return;
    count -= converted;
  }
}

// Lets the board's replaceBlock do the swap, which also updates the row lists, and then hides the
// new block. Without the last two steps it would stay active on the board before its row is
// presented. False leaves the old block in place.
bool LevelBuild::replaceHiddenBlock(PooledBlock* block, BlockType newType, BlockTreasureType newTreasure) {
  PooledBlock* replacement = board_.replaceBlock(block, newType, newTreasure, 0, false);
  if (replacement == nullptr) return false;
  replacement->setObjectActive(false);
  board_.blockPool.deactivateBlock(replacement);
  return true;
}

}  // namespace carom
