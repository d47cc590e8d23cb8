#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/grid/Vector2i.h"
#include "levels/board/BlockShuffleConfig.h"
#include "levels/board/BoardLayers.h"
#include "levels/board/BoardTransforms.h"
#include "levels/board/LevelBuild.h"
#include "levels/board/LevelBuildState.h"
#include "levels/board/LevelEditorBuild.h"
#include "levels/board/PooledBlock.h"
#include "levels/board/ProceduralBlockPool.h"
#include "levels/board/RowClearChecker.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "levels/difficulty/PlayerDifficultyMeta.h"
#include "levels/rows/BlockMeta.h"
#include "levels/rows/LevelRowMeta.h"
#include "levels/rows/LevelSetIndicator.h"
#include "levels/rows/ProceduralBlockRowMeta.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Collider2D;
class GameObject;
class LevelMeta;

// The board of the current level and its row generator. Every row is built at level start and
// hidden; a deploy presents the next one, and the row moves shift all presented blocks. Blocks live
// in the pool; the factory keeps one row checker per built row. Posts "RowCountDidChange" with
// rowsPresented (int32) on every change. The component on the playfield object, beside its pool;
// main thread only.
class ProceduralLevelFactory : public Component {
 public:
  using Row = RowClearChecker<PooledBlock>;

  explicit ProceduralLevelFactory(ProceduralBlockPool& pool);
  // Stops the delayed work still waiting on another host, which would reach a board that is gone.
  ~ProceduralLevelFactory() override;
  ProceduralLevelFactory(const ProceduralLevelFactory&) = delete;
  ProceduralLevelFactory& operator=(const ProceduralLevelFactory&) = delete;

  // The board of a playfield object: its pool (added when it has none) and a factory over it.
  static ProceduralLevelFactory& addTo(GameObject& playfield);

  // Boots the pool (its template library and warm-up), registers the row definition commands and
  // runs the configuration's "rows" block.
  void bootstrap();

  // Rows and moves.
  void resetFactory();
  bool presentRow(bool rowIsGoodOnlyForSolid);
  void removeTopRow();
  void prepareAdvance(float direction);
  void advance(float lerp);
  void finishAdvance(std::int32_t direction);
  // Sends the presented blocks of the last row onto the player 0.1 s apart; only the first carries
  // playerDeath.
  void advanceLastRow(float advanceTime, std::function<void()> playerDeath);
  void returnToPool(PooledBlock* theObject, bool wasDestroyedByPlayer);

  // Queries.
  std::size_t activeBlockCount() const { return blockPool.activeBlocks.size(); }
  std::size_t activeSolidBlockCount() const { return blockPool.activeSolidBlocks.size(); }
  const std::vector<PooledBlock*>& allActiveBlocks() const { return blockPool.activeBlocks; }
  const std::vector<PooledBlock*>& allActiveSolidBlocks() const { return blockPool.activeSolidBlocks; }
  const std::vector<PooledBlock*>& allBlocksToCome() const { return blockPool.blocksToCome; }
  std::vector<PooledBlock*> allSolidBlocksToCome() const;
  std::vector<PooledBlock*> getActiveBlocksOfType(BlockType blockType) const;
  bool isShowingBlockOfType(BlockType theType) const;
  std::int32_t rowsToCome() const { return static_cast<std::int32_t>(rowClearCheckersToCome.size()); }
  std::int32_t totalRowsPresentedThisLevel() const { return static_cast<std::int32_t>(rowClearCheckersActive.size()); }
  // The level's rows, set by the build.
  std::int32_t rowTotalForSuccess() const { return buildState_.rowTotalForSuccess; }
  bool allRowsHaveBeenPresented() const;
  std::int32_t clearedRowCount();
  std::int32_t clearedSolidRowCount();
  bool hasSolidBlocksBelowRow(std::int32_t rowNumber) const;
  bool hasBlocksBelowRow(std::int32_t rowNumber) const;
  PooledBlock* lowestBlock() const;
  Vector3 firstRowWorldPosition() const;
  Vector3 worldPosition(std::int32_t x, std::int32_t y) const;
  // The nearest cell, halves to even.
  Vector2i blockPositionFromWorldPosition(Vector3 position) const;
  PooledBlock* blockAtPositionUsingStoredValues(std::int32_t x, std::int32_t y) const;
  PooledBlock* blockAtPositionUsingStoredValues(Vector2i cell) const {
    return blockAtPositionUsingStoredValues(cell.x, cell.y);
  }
  // The point's coordinates are truncated toward zero.
  PooledBlock* blockAtPositionUsingStoredValues(Vector2 cell) const;
  // The block whose collider overlaps the cell (a box of 0.99 blockSize on blockLayerMask), found by
  // the first collider hit; none when the collider belongs to no block of the board.
  PooledBlock* blockAtPositionUsingPhysics(std::int32_t x, std::int32_t y);
  PooledBlock* blockAtPositionUsingPhysics(Vector2i cell) { return blockAtPositionUsingPhysics(cell.x, cell.y); }
  bool doesPositionContainBlock(std::int32_t x, std::int32_t y, float sizeScaleFactor);
  bool doesPositionContainBlock(Vector2i cell) { return doesPositionContainBlock(cell.x, cell.y, 1.0f); }
  // The blocks above, right, left and below the cell, in that order, by physics.
  std::vector<PooledBlock*> findBlocksAroundPosition(std::int32_t x, std::int32_t y);
  PooledBlock* blockAtWorldPosition(Vector3 position) const;
  // Editor cells count upward from the factory's own position.
  PooledBlock* blockAtEditorPosition(std::int32_t x, std::int32_t y) const;
  // The board's block that is that scene object, active or to come; none for an object not on the board.
  PooledBlock* blockWithObject(const GameObject* blockObject) const;

  // The board's parts, for the callers that work with one of them.
  LevelBuild& build() { return build_; }
  BoardTransforms& transforms() { return transforms_; }
  LevelEditorBuild& editorBuild() { return editorBuild_; }
  // What the parts ask of the factory: a board sound, and work after a delay on the deferred-work host
  // (at once without one).
  void playBoardSound(std::string_view key) const;
  void runLater(float delay, std::function<void()> action);

  // One row's blocks, composed without building them.
  std::vector<BlockMeta> buildRowMeta(const LevelRowMeta& levelRow, bool resetCountersFirst) {
    return build_.buildRowMeta(levelRow, resetCountersFirst);
  }
  // Single precision, in the order the rule states; halves to even; below 2 gives 1.
  static std::int32_t hitPointsForBlock(std::int32_t rowCount, std::int32_t baseHPOffset, BlockType blockType,
                                        const LevelRowMeta& levelRow, const PlayerDifficultyMeta* diffMeta) {
    return LevelBuild::hitPointsForBlock(rowCount, baseHPOffset, blockType, levelRow, diffMeta);
  }
  void setHitPoints(PooledBlock& theBlock, const LevelRowMeta& levelRow) { build_.setHitPoints(theBlock, levelRow); }
  void resetBlobCounter() { buildState_.blobCounter = 10; }

  // The level build (LevelBuild).
  void resetLevel(const LevelMeta& theLevel) { build_.resetLevel(theLevel); }
  void clearLevelSets() { levelSetIDs.clear(); }
  void addLevelSet(std::optional<std::string_view> levelSetString) { build_.addLevelSet(levelSetString); }
  void buildAllRows() { build_.buildAllRows(); }
  void buildAllRows(std::uint64_t seed) { build_.buildAllRows(seed); }
  void buildAllRows(std::string_view seed) { build_.buildAllRows(seed); }
  std::vector<BlockMeta> getUniqueBlocksInLevel() const { return buildState_.uniqueBlocksInLevel; }
  std::int32_t rowsInLevelSet(std::string_view levelSetID) { return build_.rowsInLevelSet(levelSetID); }
  bool levelSetHasProceduralContent(std::string_view levelSetID) {
    return build_.levelSetHasProceduralContent(levelSetID);
  }

  // The level editor (LevelEditorBuild). The score estimate leaves the row list empty; the editor build composes the
  // rows of one set without building blocks. The double-block check logs every shared cell.
  std::int32_t calculateMinimumLevelScore(const std::vector<std::string>& levelSetList, std::int32_t hpOffset) {
    return editorBuild_.calculateMinimumLevelScore(levelSetList, hpOffset);
  }
  void checkForDoubleUpBlocks() const { editorBuild_.checkForDoubleUpBlocks(); }
  // The editor's edits and lookups of the row records, passed to the row control; a none record is ignored.
  void updateLevelRow(const std::shared_ptr<LevelRowMeta>& newMeta);
  void removeLevelRow(const std::shared_ptr<LevelRowMeta>& metaToRemove);
  void clearLevelSet(std::optional<std::string_view> levelSetID);
  void updateBlockSet(const std::shared_ptr<BlockSetMeta>& newMeta);
  // Secondary sets live in the same block-set map.
  void updateSecondaryBlockSet(const std::shared_ptr<BlockSetMeta>& newMeta) { updateBlockSet(newMeta); }
  void updateBlockCount(const std::shared_ptr<BlockCountMeta>& newMeta);
  void updateBlockPosition(const std::shared_ptr<BlockPositionsMeta>& newMeta);
  void updateSpecificRow(const std::shared_ptr<SpecificRowMeta>& newMeta);
  std::shared_ptr<LevelRowMeta> rowForLevel(std::string_view levelID, std::int32_t rowNumber) {
    return blockRowControl.levelRowFor(levelID, rowNumber);
  }
  std::shared_ptr<BlockSetMeta> blockSetForRow(const LevelRowMeta& row) const { return blockRowControl.blockSetForRow(row); }
  std::shared_ptr<BlockSetMeta> secondaryBlockSetForRow(const LevelRowMeta& row) const {
    return blockRowControl.secondaryBlockSetForRow(row);
  }
  std::shared_ptr<BlockCountMeta> blockCountForRow(const LevelRowMeta& row) const {
    return blockRowControl.blockCountForRow(row);
  }
  std::shared_ptr<BlockPositionsMeta> blockPositionsForRow(const LevelRowMeta& row) const {
    return blockRowControl.blockPositionsForRow(row);
  }
  std::shared_ptr<SpecificRowMeta> specificForRow(const LevelRowMeta& row) const {
    return blockRowControl.specificForRow(row);
  }
  std::vector<std::string> allMechanicsInRow(const LevelRowMeta& row) const {
    return blockRowControl.allPossibleMechanics(row);
  }
  std::vector<std::string> allLevelSetIDs() const { return blockRowControl.allRowSets(); }

  // Transforms (BoardTransforms).
  PooledBlock* replaceBlock(PooledBlock* oldBlock, BlockType newBlockType, BlockTreasureType newTreasureType,
                            float newRotation, bool randomRotation) {
    return transforms_.replaceBlock(oldBlock, newBlockType, newTreasureType, newRotation, randomRotation);
  }
  PooledBlock* instantInsertBlockAt(BlockType newType, std::int32_t hp, std::int32_t rowInPlayfield,
                                    std::int32_t column, bool randomiseRotation) {
    return transforms_.instantInsertBlockAt(newType, hp, rowInPlayfield, column, randomiseRotation);
  }
  // A block that flies from halfway between the parent's cell and its own into its own, eased by the
  // parent's insert curve, untouchable by balls until it lands.
  PooledBlock* insertBlockAt(BlockType newType, BlockTreasureType treasureType, std::int32_t hp,
                             std::int32_t oldRowInPlayfield, std::int32_t oldColumn, std::int32_t newRowInPlayfield,
                             std::int32_t newColumn, const PooledBlock* parentBlock) {
    return transforms_.insertBlockAt(newType, treasureType, hp, oldRowInPlayfield, oldColumn, newRowInPlayfield,
                                     newColumn, parentBlock);
  }
  // A pooled block of that kind, active and not placed: the test bot's.
  PooledBlock* makeBlockForTestingPurposes(BlockType newType) { return transforms_.makeBlockForTestingPurposes(newType); }
  std::vector<PooledBlock*> getBlocksToPolymorph(std::int32_t blockCount,
                                                 const std::vector<BlockType>& blockTypesToIgnore,
                                                 const PooledBlock* destroyedPolymorphBlock) {
    return transforms_.getBlocksToPolymorph(blockCount, blockTypesToIgnore, destroyedPolymorphBlock);
  }
  // Puts every active block in a random free cell of the field, keeping the two lowest rows no harder
  // than they were; restarts on a dead end up to shufflerLoopAttemptsBeforeBailing. False when it gave
  // up, with every block back where it stood. Blocks are placed at once; flights are the caller's.
  bool shuffleAllActiveBlocks(std::int32_t shuffleLoopAttempts) {
    return transforms_.shuffleAllActiveBlocks(shuffleLoopAttempts);
  }
  // The shuffler powerup: the same shuffle, with every block flying from its old cell to its new one
  // along a curve pair of the config, and the shuffle's sounds. Blocks still flying in land first.
  void shuffleAllActiveBlocks(const BlockShuffleConfig& blockShuffleConfig, std::int32_t shuffleLoopAttempts) {
    transforms_.shuffleAllActiveBlocks(blockShuffleConfig, shuffleLoopAttempts);
  }
  // Active blocks count as destroyed by the player; blocks to come go back unrecorded.
  void forceDestroyAllActiveBlocks() { transforms_.forceDestroyAllActiveBlocks(); }

  float blockSize = 2.55f;
  // The layers of block colliders, for the physics cell queries.
  std::uint32_t blockLayerMask = BoardLayers::kBlockMask;
  Vector3 zeroPosition{0.0f, 10.2f, 0.0f};
  std::int32_t rowsPresented = 0;
  std::string currentLevelID = "1";
  float rowAdvanceTime = 0.35f;
  float finalRowAdvanceTime = 0.65f;
  // The last attempt number a shuffle may restart at: 31 attempts at most.
  std::int32_t shufflerLoopAttemptsBeforeBailing = 30;
  // What sliding blocks collide with (read by the blocks).
  std::uint32_t sharedSliderCollisionMask = BoardLayers::kBlockMask;
  ProceduralBlockRowMeta blockRowControl;
  ProceduralBlockPool& blockPool;
  float ballCounter = 0.0f;
  std::deque<Row> rowClearCheckersActive;
  std::deque<Row> rowClearCheckersToCome;
  std::optional<PlayerDifficultyMeta> difficultyMeta;
  std::int32_t emptyEndRows = 0;
  std::vector<LevelSetIndicator> levelSetIDs;
  // Seconds between waves of dropped blocks.
  float dropEmAllDelay = 0.35f;
  std::vector<BlockMeta> destroyedBlockList;

  // What the director tells the board about the level it plays.
  std::int32_t rowsInPlayfield = 7;
  std::int32_t columnCount = 7;
  std::string levelID;
  std::string mapId;
  LevelObjectiveMode objectiveMode = LevelObjectiveMode::clearAll;
  std::int32_t objectiveCount = 0;
  std::int32_t continuesUsedThisLevel = 0;
  // Plays one of the board's sound events (the shuffle's); the scene recipe routes them to the
  // playfield's sounds. Silent without one.
  std::function<void(std::string_view key)> playSoundEvent;
  // The playfield component the factory's delayed work runs on: the factory itself once it is on an
  // object; without one it runs at once.
  Ref<Component> deferredWorkHost;

 protected:
  void awake() override;

 private:
  void postRowCount() const;

  // Working state of the row moves and the physics queries. The cell queries see at most the first
  // collider; nothing is allocated per query.
  std::array<Collider2D*, 1> blocksFound{};
  float advanceDelay = 0.0f;

  // Declared before the parts it is handed to.
  LevelBuildState buildState_;
  LevelBuild build_{*this, buildState_};
  BoardTransforms transforms_{*this, buildState_};
  LevelEditorBuild editorBuild_{*this, buildState_};
  std::vector<RoutineHandle> deferredWork_;
  bool isPresented(const PooledBlock& block) const { return block.rowIndex < rowsPresented; }
};

}  // namespace carom
