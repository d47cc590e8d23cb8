/*
 * Composes a level's rows before they are shown. resetLevel() turns the level's sets into a flat
 * list of row references; buildAllRows() walks that list, rolls each row's blocks, takes them from
 * the pool and puts them back hidden. Mechanics that need an inner block wait until the rows are
 * built, because their content is drawn from the distinct blocks collected on the way. Last, the
 * number of objective blocks is adjusted to the level's target. The ball, blob and extra-block
 * counters carry over between rows, so rows have to be built in order.
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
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

constexpr const char* kLog = "[ProceduralLevelFactory] ";

// True for a block whose shown type can hold another but has nothing inside, or something not
// allowed there.
bool isDelayedMechanic(const BlockMeta& meta) {
  const BlockType shown = meta.blockTypeForDisplay();
  if (!BlockKinds::blockTypeCanHaveSecondaryBlock(shown)) return false;
  return meta.blockTypeSecondary == BlockType::none ||
         !BlockKinds::isAllowedSecondarySetup(shown, meta.blockTypeSecondary);
}

// Polymorph also refuses the level's objective type; the other mechanics go by their own check
// alone. A mechanic without a case accepts nothing, so buildDelayedBlocks() gives it a plain
// square.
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

bool holdsInnerBlock(BlockType type) { return type == BlockType::hermit || type == BlockType::jelly; }

}  // namespace

// Rolls one row's content and advances the running counters. buildRow() passes false for the reset
// so that fractions left by one row count towards the next.
std::vector<BlockMeta> ProceduralLevelFactory::buildRowMeta(const LevelRowMeta& levelRow, bool resetCountersFirst) {
  if (resetCountersFirst) {
    ballCounter = 0;
    blobCounter = 0;
    extraBlockCount = 0;
  }
  float dropAdjust = 1.0f;
  if (difficultyMeta) {
    dropAdjust = difficultyMeta->ballDropAdjust;
    extraBlockCount += difficultyMeta->extraBlocks;
  }
  bool extraBlock = false;
  // Fractions add up over rows: with extraBlocks at 0.25 the fourth row reaches 1.0 and gets one
  // extra block. A row gets at most one, and any surplus waits.
  if (extraBlockCount >= 1.0f) {
    extraBlockCount -= 1.0f;
    extraBlock = true;
  }
  // With a row value of 0.5 and no adjustment the counter reads 0.5, then 1.0, so the second row
  // is due a crate. A row that refuses a ball leaves the sum growing for a later one.
  ballCounter += dropAdjust * levelRow.ballCounter;
  const float ballsDue = ballCounter;
  blobCounter += 1.0f;
  // This row is counted too: after a blob, with a spacing of 3, the counter reads 1, 2, 3, and the
  // third row may hold a blob again.
  const bool blobsAllowed = blobCounter >= levelRow.blobSpacing;
  const bool crateDue = ballsDue >= 1.0f && levelRow.shouldTryToAddBall();

  std::vector<BlockMeta> row = blockRowControl.blocksWithRow(levelRow, blobsAllowed, extraBlock);
  std::size_t crateIndex = 0;
  // Blocks with treasure are left out of the draw so that the crate does not overwrite loot. A row
  // of one block keeps index 0, and that block becomes the crate whatever it carries.
  if (crateDue && row.size() >= 2) {
    notLootListCache.clear();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i].treasure == BlockTreasureType::none) notLootListCache.push_back(static_cast<std::int32_t>(i));
    }
    crateIndex = static_cast<std::size_t>(ListExtensions::PickRandom(notLootListCache));
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    BlockMeta& meta = row[i];
    if (crateDue && i == crateIndex) {
      meta.blockType = BlockType::ballCrate;
      meta.blockTypeSecondary = BlockType::none;
      meta.treasure = BlockTreasureType::ball_standard;
      // Paid when a crate is placed, so an empty row keeps its claim. Subtracting 1 keeps the
      // fraction: 1.25 leaves 0.25.
      ballCounter -= 1.0f;
    } else if (meta.blockType == BlockType::blobGreen || meta.blockType == BlockType::ooze) {
      blobCounter = 0;
    }
  }
  return row;
}

// A per-type factor is multiplied by the sum of row and offset, then by the difficulty's
// adjustment, which is skipped on normal. Sand, unbreakable and types that are not solid return
// fixed values.
std::int32_t ProceduralLevelFactory::hitPointsForBlock(std::int32_t rowCount, std::int32_t baseHPOffset,
                                                       BlockType blockType, const LevelRowMeta& levelRow,
                                                       const PlayerDifficultyMeta* diffMeta) {
  float adjust = 1.0f;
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
  // Under the default rounding mode halves go to the even neighbour: factor 0.5 with row 5 and no
  // offset gives 2.5 and so 2, while row 7 gives 3.5 and so 4. Results below 2, negative ones
  // included, become 1.
  const float rounded = std::nearbyint(value);
  return rounded < 2.0f ? 1 : static_cast<std::int32_t>(rounded);
}

// rowIndex starts at 0 but the formula counts from 1. The block's rowIndex and type must be set
// before this call.
void ProceduralLevelFactory::setHitPoints(PooledBlock& theBlock, const LevelRowMeta& levelRow) {
  theBlock.setHitPoints(hitPointsForBlock(theBlock.rowIndex + 1, levelBaseHPOffset, theBlock.currentType(), levelRow,
                                          difficultyMeta ? &*difficultyMeta : nullptr));
}

void ProceduralLevelFactory::resetLevel(const LevelMeta& theLevel) {
  currentLevelID = theLevel.itemID;
  levelBaseHPOffset = theLevel.baseHPOffset;
  levelID = theLevel.levelID;
  mapId = theLevel.mapId;
  objectiveMode = theLevel.objectiveMode;
  objectiveCount = theLevel.objectiveCount;
  // addLevelSet() appends, so the previous level's rows have to go first.
  clearLevelSets();
  for (const std::string& entry : theLevel.levelSets) addLevelSet(entry);
  rowTotalForSuccess = LevelController::totalMovesForLevel(theLevel);
  // A board without a tileset controller (tools, tests) keeps whatever art is current.
  if (findObjectOfType<TilesetController>() != nullptr) {
    TilesetController::setTileset(theLevel);
    TilesetController::setTheme(theLevel);
  }
  resetFactory();
}

// Appends one entry per row for each id in a comma-separated string. For "a,b", with two rows in a
// and one in b, the list gains (a,0), (a,1), (b,0). Spaces stay part of the id.
void ProceduralLevelFactory::addLevelSet(std::optional<std::string_view> levelSetString) {
  if (!levelSetString) return;
  std::string_view text = *levelSetString;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string id(text.substr(0, comma));
    const std::int32_t rows = blockRowControl.totalRowsForLevel(id);
    for (std::int32_t row = 0; row < rows; ++row) levelSetIDs.emplace_back(id, row);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

std::int32_t ProceduralLevelFactory::rowsInLevelSet(std::string_view levelSetID) {
  return levelSetID.empty() ? 0 : blockRowControl.totalRowsForLevel(levelSetID);
}

// A single row that is not a specific row settles the answer; an empty id has no rows and gives
// false.
bool ProceduralLevelFactory::levelSetHasProceduralContent(std::string_view levelSetID) {
  const std::int32_t rows = rowsInLevelSet(levelSetID);
  for (std::int32_t row = 0; row < rows; ++row) {
    const auto levelRow = blockRowControl.levelRowFor(levelSetID, row);
    if (levelRow && !levelRow->isSpecificRow()) return true;
  }
  return false;
}

// The named section object lives until this function returns, so the whole build runs inside it.
void ProceduralLevelFactory::buildAllRows(std::uint64_t seed) {
  const SeededSection seeded(seed);
  buildAllRows();
}

void ProceduralLevelFactory::buildAllRows(std::string_view seed) {
  const SeededSection seeded(seed);
  buildAllRows();
}

void ProceduralLevelFactory::buildAllRows() {
  KDebug::LogBlue(std::string(kLog) + "buildAllRows()");
  blockRowControl.resetDropRates();
  blocksToDelayBuilding.clear();
  ballCounter = 0;
  blobCounter = 0;
  extraBlockCount = 0;
  try {
    // The smaller number wins: 30 moves with 24 listed rows build 24. The clamp to 0 precedes the
    // cast, since a negative total would become a huge unsigned number.
    const auto rows = std::min(static_cast<std::size_t>(std::max(rowTotalForSuccess, 0)), levelSetIDs.size());
    for (std::size_t r = 0; r < rows; ++r) {
      // Row r must land at index r, because buildBlock() finds a delayed block's row by that
      // index; the list therefore has to be empty when the build starts.
      Row& row = rowClearCheckersToCome.emplace_back();
      buildRow(static_cast<std::int32_t>(r), levelSetIDs[r], row);
      row.showHideBlocks(false);
      blockPool.deactivateBlocks(row.activeBlocks);
    }
    buildDelayedBlocks();
  } catch (const std::exception& failure) {
    KDebug::LogError(std::string(kLog) + "buildAllRows() stopped part-way: " + failure.what());
    // Blocks of the unfinished row wait hidden like every other built block.
    for (PooledBlock* block : std::vector<PooledBlock*>(blockPool.activeBlocks)) {
      // The loop runs over a copy of the active list, so it stays valid when deactivateBlock()
      // changes that list.
      block->setObjectActive(false);
      blockPool.deactivateBlock(block);
    }
    return;
  }
  try {
    addOrRemoveObjectivesFromLevel();
  } catch (const std::exception& failure) {
    KDebug::LogError(std::string(kLog) + "Failed to add all the objectives to level. Got exception: " + failure.what());
  }
}

std::shared_ptr<LevelRowMeta> ProceduralLevelFactory::levelRowAt(std::int32_t rowIndex) {
  if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= levelSetIDs.size()) return nullptr;
  const LevelSetIndicator& indicator = levelSetIDs[static_cast<std::size_t>(rowIndex)];
  return blockRowControl.levelRowFor(indicator.levelID, indicator.setRow);
}

void ProceduralLevelFactory::buildRow(std::int32_t rowIndex, const LevelSetIndicator& indicator, Row& rowChecker) {
  const auto levelRow = blockRowControl.levelRowFor(indicator.levelID, indicator.setRow);
  if (!levelRow) {
    // No set has rows at all: nothing can be composed, and the build goes on with an empty row.
    KDebug::LogError(std::string(kLog) + "Level '" + currentLevelID + "' has no row for set '" + indicator.levelID +
                     "' row " + std::to_string(indicator.setRow));
    return;
  }
  for (BlockMeta& meta : buildRowMeta(*levelRow, false)) {
    if (meta.blockType == BlockType::none && meta.blockTypeSecondary == BlockType::none &&
        meta.treasure == BlockTreasureType::none) {
      KDebug::LogError(std::string(kLog) + "Level '" + levelID + "' in map '" + mapId +
                       "' somehow has a BlockMeta with no block types or treasure types defined. This shouldn't be "
                       "able to happen is probably indicative of a bigger problem.");
      continue;
    }
    // Set before the split, because a delayed block is built later without its row at hand and
    // finds it through this index.
    meta.rowIndex = rowIndex;
    if (isDelayedMechanic(meta)) {
      blocksToDelayBuilding.push_back(meta);
    } else {
      buildBlock(meta, levelRow.get(), &rowChecker, false);
    }
  }
}

// Turns a description into a pooled block and files it in its row. levelRow and rowChecker may be
// null and are then looked up by rowIndex; if a lookup fails, that step is skipped. blockMeta
// itself is changed by the swap and by the crate treasure.
void ProceduralLevelFactory::buildBlock(BlockMeta& blockMeta, const LevelRowMeta* levelRow, Row* rowChecker,
                                        bool deactivateBlockOnCreation) {
  if (!BlockKinds::isAllowedSecondarySetup(blockMeta.blockType, blockMeta.blockTypeSecondary) &&
      (blockMeta.blockTypeSecondary == BlockType::knock || blockMeta.blockTypeSecondary == BlockType::polymorph)) {
    KDebug::LogWarning(std::string(kLog) +
                       "Handling legacy polymorph and knock block definitions by switching assignments");
    // Square outside with knock inside, if not an allowed setup, becomes knock outside with square
    // inside. This comes before the shown type is read, since that type decides which pooled block
    // is taken.
    std::swap(blockMeta.blockType, blockMeta.blockTypeSecondary);
  }
  const BlockType shown = blockMeta.blockTypeForDisplay();
  PooledBlock* block = blockPool.nextBlock(shown, true);
  if (block == nullptr) {
    KDebug::LogError(std::string(kLog) + "buildBlock() failed to get a block of type " + BlockKinds::memberName(shown) +
                     " from the blockPool");
    return;
  }
  block->rowIndex = blockMeta.rowIndex;
  block->appearAtColumn(blockMeta.positionIndex, false, false);
  block->setWorldPosition(worldPosition(blockMeta.positionIndex, 0));
  block->setBlockType(shown, blockMeta.blockTypeSecondary);
  block->setTreasure(blockMeta.treasure);
  // A ball crate's treasure follows from its type, whatever the row rolled. Writing it back to
  // blockMeta lets the comparison below see the final treasure.
  if (shown == BlockType::goldBallCrate) {
    blockMeta.treasure = BlockTreasureType::ball_gold;
    block->setTreasure(blockMeta.treasure);
  } else if (shown == BlockType::ballCrate) {
    blockMeta.treasure = BlockTreasureType::ball_standard;
    block->setTreasure(blockMeta.treasure);
  } else {
    block->setBlockAngle(blockMeta.randomAngle, blockMeta.angle, false);
    block->setBlockAngle(blockMeta.randomAngle, blockMeta.secondaryAngle, true);
  }
  // Keeps the looked-up row alive while the plain levelRow pointer refers to it.
  std::shared_ptr<LevelRowMeta> lookedUp;
  if (levelRow == nullptr) {
    lookedUp = levelRowAt(blockMeta.rowIndex);
    levelRow = lookedUp.get();
  }
  if (rowChecker == nullptr && blockMeta.rowIndex >= 0 && blockMeta.rowIndex < rowsToCome()) {
    rowChecker = &rowClearCheckersToCome[static_cast<std::size_t>(blockMeta.rowIndex)];
  }
  if (levelRow != nullptr) setHitPoints(*block, *levelRow);
  if (rowChecker != nullptr) rowChecker->addBlock(block);
  // Position is ignored, so ten equal squares make one entry, and later draws do not favour a
  // block for being frequent.
  const bool known = std::any_of(uniqueBlocksInLevel.begin(), uniqueBlocksInLevel.end(), [&](const BlockMeta& unique) {
    return BlockMeta::EqualsIgnoringPosition(unique, blockMeta);
  });
  if (!known) uniqueBlocksInLevel.push_back(blockMeta);
  // Used for delayed blocks, whose rows buildAllRows() has already hidden and deactivated.
  if (deactivateBlockOnCreation) {
    block->setObjectActive(false);
    blockPool.deactivateBlock(block);
  }
}

// Gives each held-back mechanic an inner block drawn from the distinct blocks built so far. A
// finished mechanic can join that list and be drawn for a later one if the check permits.
void ProceduralLevelFactory::buildDelayedBlocks() {
  if (blocksToDelayBuilding.empty()) return;
  if (uniqueBlocksInLevel.empty()) {
    KDebug::LogError(std::string(kLog) +
                     "buildDelayedBlocks() was called but the uniqueBlocksInLevel list is empty. Something very bad "
                     "has gone wrong before now.");
    return;
  }
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  for (BlockMeta& entry : blocksToDelayBuilding) {
    BlockMeta pick = ListExtensions::PickRandom(uniqueBlocksInLevel);
    bool found = false;
    for (int tries = 0; tries < 100; ++tries) {
      if (pickFitsInside(entry.blockType, pick.blockType, objectiveType)) {
        found = true;
        break;
      }
      if (tries < 99) pick = ListExtensions::PickRandom(uniqueBlocksInLevel);
    }
    // After 100 misses the inside becomes a plain square without treasure, though the angles still
    // come from the last pick.
    entry.blockTypeSecondary = found ? pick.blockType : BlockType::square;
    entry.treasure = found ? pick.treasure : BlockTreasureType::none;
    entry.randomAngle = pick.randomAngle;
    entry.angle = pick.angle;
    buildBlock(entry, nullptr, nullptr, true);
  }
}

// Draws by the general secondary rules, unlike buildDelayedBlocks(), which checks per mechanic.
// Square is the fallback when nothing has been built or 100 draws miss.
BlockType ProceduralLevelFactory::GetSecondaryBlockType(BlockType blockType) {
  if (!BlockKinds::blockTypeCanHaveSecondaryBlock(blockType)) return BlockType::none;
  if (uniqueBlocksInLevel.empty()) {
    KDebug::LogError(std::string(kLog) + "GetSecondaryBlockType(" + BlockKinds::memberName(blockType) +
                     ") was called while uniqueBlocksInLevel.Count == 0");
    return BlockType::square;
  }
  for (int tries = 0; tries < 100; ++tries) {
    const BlockType pick = ListExtensions::PickRandom(uniqueBlocksInLevel).blockType;
    if (BlockKinds::isAllowedSecondarySetup(blockType, pick)) return pick;
  }
  return BlockType::square;
}

// A match inside a hermit or jelly counts like a free-standing block; a match inside another
// mechanic does not.
bool ProceduralLevelFactory::isBlockValidForObjectiveType(const PooledBlock& block, BlockType objectiveType) const {
  if (block.pooledType() == objectiveType) return true;
  return holdsInnerBlock(block.pooledType()) && block.secondaryBlockType() == objectiveType;
}

// For a target of 10, finding 7 adds 3 and finding 12 removes 2. Blocks in the pool's active list
// are not counted, so the rows must have been put away first.
void ProceduralLevelFactory::addOrRemoveObjectivesFromLevel() {
  if (objectiveMode == LevelObjectiveMode::clearAll) return;
  // With no row to come there is nowhere to put or take objective blocks.
  if (rowClearCheckersToCome.empty()) return;
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  std::int32_t sum = 0;
  for (const PooledBlock* block : blockPool.blocksToCome)
    sum += isBlockValidForObjectiveType(*block, objectiveType) ? 1 : 0;
  if (objectiveCount - sum > 0) {
    addObjectivesToLevel(objectiveCount - sum);
  } else if (sum != objectiveCount) {
    removeObjectivesFromLevel(sum - objectiveCount);
  }
}

void ProceduralLevelFactory::addObjectivesToLevel(std::int32_t count) {
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  while (count > 0) {
    std::vector<std::int32_t> rowsDrawn;
    // The same row may be drawn several times. A draw that meets an empty row or a block that
    // already counts is lost, and the outer loop draws again for the shortfall.
    for (std::int32_t i = 0; i < count; ++i) rowsDrawn.push_back(KuldraRandom::Range(0, rowsToCome()));
    std::int32_t added = 0;
    for (const std::int32_t rowIndex : rowsDrawn) {
      const auto& blocks = rowClearCheckersToCome[static_cast<std::size_t>(rowIndex)].activeBlocks;
      if (blocks.empty()) continue;
      PooledBlock* block = blocks.front();
      if (blocks.size() >= 2) {
        notLootListCache.clear();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          if (blocks[i]->treasure() == BlockTreasureType::none)
            notLootListCache.push_back(static_cast<std::int32_t>(i));
        }
        block = blocks[static_cast<std::size_t>(ListExtensions::PickRandom(notLootListCache))];
      }
      if (isBlockValidForObjectiveType(*block, objectiveType)) continue;
      added += makeObjective(block) ? 1 : 0;
    }
    // Random draws can all land on rows that are already full of objectives; before giving up, look for
    // any block that can still take one.
    if (added == 0 && !makeFirstPossibleObjective()) {
      KDebug::LogWarning(std::string(kLog) + "Level '" + currentLevelID + "' could not take " + std::to_string(count) +
                         " more objective blocks");
      return;
    }
    // With 5 wanted and 3 placed, the next pass seeks 2. With none placed, the fallback search has
    // just made one, hence the minimum of 1.
    count -= std::max<std::int32_t>(added, 1);
  }
}

// Hermit and jelly stay and get a new inside; other blocks are exchanged, so the caller must stop
// using the old pointer. False means no replacement was obtained.
bool ProceduralLevelFactory::makeObjective(PooledBlock* block) {
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  if (holdsInnerBlock(block->pooledType())) {
    block->setSecondaryBlockType(objectiveType);
    return true;
  }
  return replaceHiddenBlock(block, objectiveType, LevelObjective::treasureType(objectiveMode));
}

bool ProceduralLevelFactory::makeFirstPossibleObjective() {
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  // A row's list changes only when a block becomes an objective, and the search ends there.
  for (const auto& row : rowClearCheckersToCome) {
    const auto& blocks = row.activeBlocks;
    for (PooledBlock* block : blocks) {
      // Same eligibility as the random draw: treasure is spared unless the block is alone in its
      // row.
      const bool drawable = blocks.size() == 1 || block->treasure() == BlockTreasureType::none;
      if (drawable && !isBlockValidForObjectiveType(*block, objectiveType) && makeObjective(block)) return true;
    }
  }
  return false;
}

// Converts alternate matches, so the remaining ones stay spread out. With one match in each of
// five rows and 4 to remove, the passes convert 2, 1 and 1 and leave one; a request for 5 would
// also stop there.
void ProceduralLevelFactory::removeObjectivesFromLevel(std::int32_t count) {
  const BlockType objectiveType = LevelObjective::blockType(objectiveMode);
  while (count > 0) {
    std::int32_t converted = 0;
    bool convertNext = false;
    for (std::size_t r = 0; r < rowClearCheckersToCome.size() && converted < count; ++r) {
      auto& blocks = rowClearCheckersToCome[r].activeBlocks;
      // Goes by index and reads the size anew each time, because a replacement may change the
      // row's list during the walk.
      for (std::size_t i = 0; i < blocks.size() && converted < count; ++i) {
        PooledBlock* block = blocks[i];
        if (!isBlockValidForObjectiveType(*block, objectiveType)) continue;
        const bool convert = convertNext;
        convertNext = !convertNext;
        if (!convert) continue;
        if (holdsInnerBlock(block->pooledType())) {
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

// Exchanges a block of a waiting row and puts the new one away at once, since those rows are still
// hidden. On false, callers must not count a conversion.
bool ProceduralLevelFactory::replaceHiddenBlock(PooledBlock* block, BlockType newType, BlockTreasureType newTreasure) {
  PooledBlock* replacement = replaceBlock(block, newType, newTreasure, 0, false);
  if (replacement == nullptr) return false;
  replacement->setObjectActive(false);
  blockPool.deactivateBlock(replacement);
  return true;
}

}  // namespace carom
