/*
 * Exercises the board's rules for rows: presenting, moving, taking back, clearing and replacing
 * blocks. A level is built into blocks to come, presentRow brings the next row into the active
 * list, and a move then shifts the active blocks down the field. Rows presented, a block's row
 * index and its row on the field are tied together, and most tests check what keeps or breaks that
 * tie. The fixture also records the posted row counts, so tests can see when the count changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/commands/Command.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "tests/levels/board/BoardFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using testing::model;

class BoardModelTest : public testing::BoardTest {
 protected:
  BoardModelTest() {
    NotificationServer::instance().addObserver(watcher, "RowCountDidChange", [this](const std::any& payload) {
      // A payload of another type gives null here and is not recorded.
      if (const auto* rows = NotificationServer::payloadAs<std::int32_t>(payload, "test")) posted.push_back(*rows);
    });
  }

  // One full move. The row count goes to the first and last step, while the middle one takes how
  // far the move has come, with 1 meaning finished. A move back up passes -1 to the outer steps
  // and still 1 to the middle one.
  void moveDown() {
    factory.prepareAdvance(1);
    factory.advance(1);
    factory.finishAdvance(1);
  }

  GameObject* watcher = GameObject::create("Watcher");
  std::vector<std::int32_t> posted;
};

TEST_F(BoardModelTest, CellsRoundTripThroughTheWorld) {
  const Vector3 cell = factory.worldPosition(2, 5);
  EXPECT_FLOAT_EQ(cell.x, 5.1f);
  // Cells are 2.55 wide and high, with row 0 at 10.2 and rows counting downward.
  EXPECT_FLOAT_EQ(cell.y, 10.2f - 5 * 2.55f);
  // Up to 0.4 of a cell off centre still has to give the same cell, so positions are rounded to
  // the nearest one.
  for (const float dx : {0.0f, 0.4f, -0.4f}) {
    const Vector2i back = factory.blockPositionFromWorldPosition({cell.x + dx * 2.55f, cell.y - dx * 2.55f, 0});
    EXPECT_EQ(back.x, 2);
    EXPECT_EQ(back.y, 5);
  }
  const Vector2i leftEdge = factory.blockPositionFromWorldPosition(factory.worldPosition(-3, 0));
  EXPECT_EQ(leftEdge.x, -3);
  EXPECT_EQ(leftEdge.y, 0);
}

TEST_F(BoardModelTest, PresentingARowShowsItAndTheMoveBringsItOntoTheField) {
  build(level({"squares", "crates"}, 2));
  // Building may post counts of its own; from here on the list holds just what the test causes.
  posted.clear();
  EXPECT_TRUE(factory.presentRow(true));
  EXPECT_EQ(factory.rowsPresented, 1);
  EXPECT_EQ(posted, (std::vector<std::int32_t>{1}));
  ASSERT_EQ(pool.activeBlocks.size(), 2u);
  for (PooledBlock* block : pool.activeBlocks) EXPECT_TRUE(block->objectActive());
  moveDown();
  for (PooledBlock* block : pool.activeBlocks) {
    EXPECT_EQ(block->rowInPlayfield, 1);
    // For the first row this is 0 + 1 = 1. A row index stays fixed while both other numbers grow
    // by one per move.
    EXPECT_EQ(block->rowIndex + block->rowInPlayfield, factory.rowsPresented);
  }
  EXPECT_NE(factory.blockAtPositionUsingStoredValues(-3, 1), nullptr);

  // A row of gift crates only has nothing solid, though it has blocks.
  EXPECT_FALSE(factory.presentRow(true));
  factory.removeTopRow();
  // The crate row was put back, so the same row is presented again. With false it need not contain
  // a solid block to count.
  EXPECT_TRUE(factory.presentRow(false));
}

TEST_F(BoardModelTest, ListQueriesAndStoredCellsSeeTheBoardAsBuilt) {
  build(level({"squares", "crates"}, 2));
  // The two crates are also to come but are not solid, so they are left out.
  EXPECT_EQ(factory.allSolidBlocksToCome().size(), 2u);
  EXPECT_FALSE(factory.isShowingBlockOfType(BlockType::square));
  factory.presentRow(true);
  moveDown();
  EXPECT_TRUE(factory.isShowingBlockOfType(BlockType::square));
  EXPECT_FALSE(factory.isShowingBlockOfType(BlockType::giftCrate));
  EXPECT_EQ(factory.allActiveSolidBlocks().size(), 2u);
  EXPECT_TRUE(factory.allSolidBlocksToCome().empty());

  PooledBlock* corner = factory.blockAtPositionUsingStoredValues(-3, 1);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(Vector2i(-3, 1)), corner);
  // A point's coordinates are truncated toward zero.
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(Vector2{-3.7f, 1.9f}), corner);
  // -2.9 becomes column -2, which is empty; rounding down would have found the corner block in
  // column -3.
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(Vector2{-2.9f, 1.0f}), nullptr);
  // Editor cells count upward from the factory's position, here the origin.
  EXPECT_EQ(factory.blockAtEditorPosition(-3, 3), corner);
  EXPECT_EQ(factory.blockAtEditorPosition(-3, -1), nullptr);
}

TEST_F(BoardModelTest, DeploysAfterTheLastRowCountEmptyRowsThatAContinueTakesBackFirst) {
  build(level({"squares", "squares"}, 2));
  posted.clear();
  factory.removeTopRow();
  // With nothing presented there is no row to take back, and no count is posted.
  EXPECT_TRUE(posted.empty());

  factory.presentRow(true);
  factory.presentRow(true);
  EXPECT_TRUE(factory.allRowsHaveBeenPresented());
  EXPECT_TRUE(factory.presentRow(true));
  EXPECT_TRUE(factory.presentRow(true));
  // Both calls past the end still return true and raise the posted count to 3 and 4, although no
  // blocks appear.
  EXPECT_EQ(factory.emptyEndRows, 2);
  EXPECT_EQ(posted, (std::vector<std::int32_t>{1, 2, 3, 4}));

  factory.removeTopRow();
  factory.removeTopRow();
  EXPECT_EQ(factory.emptyEndRows, 0);
  // The two empty rows went first, so both real rows are still out. The next removal takes a real
  // one.
  EXPECT_EQ(factory.totalRowsPresentedThisLevel(), 2);
  factory.removeTopRow();
  EXPECT_EQ(factory.totalRowsPresentedThisLevel(), 1);
  EXPECT_EQ(factory.rowsToCome(), 1);
  EXPECT_EQ(pool.blocksToCome.size(), 2u);
  // The blocks of the row taken back are hidden again and wait to be presented once more.
  for (const PooledBlock* block : pool.blocksToCome) EXPECT_FALSE(block->objectActive());
  EXPECT_EQ(posted.back(), 1);
}

TEST_F(BoardModelTest, MovesFollowEachBlocksMultiplierAndTheLowestBlockIsFound) {
  build(level({"squares", "squares", "squares"}, 3));
  factory.presentRow(true);
  moveDown();
  factory.presentRow(true);
  pool.activeBlocks.front()->advanceMultiplier = 2;
  moveDown();
  // The first block stood in row 1 and moves by 2, while its neighbour with multiplier 1 reaches
  // row 2.
  EXPECT_EQ(pool.activeBlocks.front()->rowInPlayfield, 3);
  EXPECT_EQ(pool.activeBlocks[1]->rowInPlayfield, 2);
  EXPECT_EQ(pool.activeBlocks.back()->rowInPlayfield, 1);
  EXPECT_EQ(factory.lowestBlock(), pool.activeBlocks.front());
  EXPECT_TRUE(factory.hasSolidBlocksBelowRow(2));
  // Below means strictly below: the lowest block is in row 3, so nothing lies under that row.
  EXPECT_FALSE(factory.hasBlocksBelowRow(3));
  EXPECT_FLOAT_EQ(factory.firstRowWorldPosition().y, 10.2f - 4 * 2.55f);
}

TEST_F(BoardModelTest, AnAnchorThatMovedTwoRowsJoinsTheRowItNowStandsIn) {
  const testing::SeedGuard seed(11);
  build(level({"squares", "squares", "squares", "squares"}, 4));
  factory.presentRow(true);
  moveDown();
  factory.presentRow(true);
  moveDown();
  PooledBlock* anchor = factory.instantInsertBlockAt(BlockType::anchor, 5, 1, 0, false);
  PooledBlock* square = factory.rowClearCheckersActive[1].activeBlocks.front();
  // Two rows have been presented and the anchor stands in row 1, so its index is 2 - 1.
  ASSERT_EQ(anchor->rowIndex, 1);
  anchor->advanceMultiplier = 2;
  square->advanceMultiplier = 2;
  // Counts how often a row lists the block, so an expected 1 also rules out being filed twice.
  const auto holds = [this](std::size_t row, const PooledBlock* block) {
    const auto& blocks = factory.rowClearCheckersActive[row].activeBlocks;
    return std::count(blocks.begin(), blocks.end(), block);
  };

  factory.presentRow(true);
  moveDown();
  EXPECT_EQ(anchor->rowInPlayfield, 3);
  // Three rows are out and the anchor is now in row 3, which gives index 0. It must leave the list
  // of row 1, or both rows would hold it.
  EXPECT_EQ(anchor->rowIndex, 0);
  EXPECT_EQ(holds(0, anchor), 1);
  EXPECT_EQ(holds(1, anchor), 0);
  // Only anchors are filed again: any other block keeps its row.
  EXPECT_EQ(square->rowIndex, 1);
  EXPECT_EQ(holds(1, square), 1);

  // A move back up files nothing again.
  anchor->advanceMultiplier = 1;
  factory.prepareAdvance(-1);
  factory.advance(1);
  factory.finishAdvance(-1);
  EXPECT_EQ(anchor->rowInPlayfield, 2);
  // Standing in row 2 would give index 1, but the anchor keeps 0 because only the downward move
  // files it again.
  EXPECT_EQ(anchor->rowIndex, 0);
  EXPECT_EQ(holds(0, anchor), 1);
}

TEST_F(BoardModelTest, TheLastRowJumpsOntoThePlayerOneBlockAfterAnother) {
  auto* host = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  // This fixture's factory is not on a game object, so it needs a component to run its delayed
  // jumps.
  factory.deferredWorkHost = Ref<Component>(host);
  std::vector<PooledBlock*> lastRow;
  for (int column = -1; column <= 1; ++column)
    lastRow.push_back(factory.instantInsertBlockAt(BlockType::square, 4, 7, column, false));
  factory.instantInsertBlockAt(BlockType::square, 4, 6, 0, false);
  int deaths = 0;
  factory.prepareAdvance(1);
  factory.advanceLastRow(0.65f, [&deaths] { ++deaths; });
  const auto jumps = [&] {
    std::vector<int> started;
    for (PooledBlock* block : lastRow) started.push_back(model(block).jumps);
    return started;
  };
  // The last of the active list goes first, at once, with the death call.
  EXPECT_EQ(jumps(), (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(model(lastRow[2]).jumpCarriesDeath);
  test.step(3);
  EXPECT_EQ(jumps(), (std::vector<int>{0, 0, 1}));
  test.step(6);
  // The jumps are staggered: the middle block has not started after 3 frames but has after 9, and
  // the first block follows by frame 15.
  EXPECT_EQ(jumps(), (std::vector<int>{0, 1, 1}));
  test.step(6);
  EXPECT_EQ(jumps(), (std::vector<int>{1, 1, 1}));
  // The death call travels with a single jump, so the player's loss is not reported once per
  // block.
  EXPECT_FALSE(model(lastRow[0]).jumpCarriesDeath || model(lastRow[1]).jumpCarriesDeath);
  EXPECT_FLOAT_EQ(model(lastRow[0]).jumpTime, 0.65f);
  EXPECT_EQ(factory.allActiveBlocks().size(), 4u);
}

TEST_F(BoardModelTest, BlocksThePlayerDestroysAreRecordedAndTheirRowClears) {
  build(level({"squares"}, 1));
  factory.presentRow(true);
  // A copy, because returning a block to the pool changes the active list while the test still
  // needs both blocks.
  const std::vector<PooledBlock*> row = pool.activeBlocks;
  factory.returnToPool(row[0], true);
  EXPECT_EQ(factory.clearedRowCount(), 0);
  factory.returnToPool(row[1], false);
  EXPECT_EQ(factory.clearedRowCount(), 1);
  // Both blocks left the row and both count toward clearing it, but only the one returned with
  // true is recorded as destroyed.
  ASSERT_EQ(factory.destroyedBlockList.size(), 1u);
  EXPECT_EQ(factory.destroyedBlockList[0].blockType, BlockType::square);
}

TEST_F(BoardModelTest, ReplacingABlockKeepsOrGrowsItsHitPointsByWhatItWas) {
  const testing::SeedGuard seed(12);
  LevelMeta offsetLevel = level({"squares", "squares", "squares", "squares", "crates"}, 5);
  offsetLevel.baseHPOffset = 3;
  build(offsetLevel);
  for (int i = 0; i < 5; ++i) {
    factory.presentRow(false);
    moveDown();
  }
  // Set after the level was built, so the replacement below would show it if difficulty were
  // applied.
  factory.difficultyMeta = PlayerDifficultyMeta(Command("definePlayerDifficulty\thard\t1\t2\t0", true, true, false));
  PooledBlock* crate = factory.rowClearCheckersActive[4].activeBlocks.front();
  PooledBlock* square = factory.replaceBlock(crate, BlockType::square, BlockTreasureType::none, 0, false);
  ASSERT_NE(square, nullptr);
  // The hit points of row 5 with the level's offset, unadjusted by difficulty.
  EXPECT_EQ(square->currentHitPoints(), 8);
  EXPECT_EQ(square->rowInPlayfield, 1);
  // The crate is the third of seven entries, and columns start at -3.
  EXPECT_EQ(square->columnSpawnedIn, -1);
  EXPECT_EQ(factory.rowClearCheckersActive[4].activeBlocks, std::vector<PooledBlock*>{square});
  EXPECT_FALSE(crate->blockIsActive());

  PooledBlock* solid = factory.rowClearCheckersActive[0].activeBlocks.front();
  // An unusual value, so that 42 on the new block can only have come from the old one.
  solid->setHitPoints(42);
  PooledBlock* hard = factory.replaceBlock(solid, BlockType::squareHard, BlockTreasureType::none, 0, false);
  EXPECT_EQ(hard->currentHitPoints(), 42);
  PooledBlock* ballCrate = factory.replaceBlock(hard, BlockType::ballCrate, BlockTreasureType::none, 0, false);
  // Turning a solid block into a crate drops its hit points to 1, and a ball crate asked for
  // without treasure gets a standard ball.
  EXPECT_EQ(ballCrate->currentHitPoints(), 1);
  EXPECT_EQ(ballCrate->treasure(), BlockTreasureType::ball_standard);

  const float angle = model(square).angle;
  // Asking for the kind the block already is returns the same block, turned by a quarter. The
  // angle wraps, so 270 becomes 0.
  EXPECT_EQ(factory.replaceBlock(square, BlockType::square, BlockTreasureType::none, 0, false), square);
  EXPECT_FLOAT_EQ(model(square).angle, std::fmod(angle + 90.0f, 360.0f));
  // Without an old block there is no cell to fill, so the result is null and the other settings go
  // to the log for tracing the caller.
  EXPECT_EQ(factory.replaceBlock(nullptr, BlockType::gem, BlockTreasureType::gem, 0, true), nullptr);
  EXPECT_EQ(factory.replaceBlock(nullptr, BlockType::angle, BlockTreasureType::none, 45.5f, false), nullptr);
  EXPECT_TRUE(test.log().contains(
      "[ProceduralLevelFactory] replaceBlock was passed a null oldBlock. Other settings passed were: gem - gem - 0 - "
      "True"));
  EXPECT_TRUE(test.log().contains("Other settings passed were: angle - none - 45.5 - False"));
}

}  // namespace
}  // namespace carom
