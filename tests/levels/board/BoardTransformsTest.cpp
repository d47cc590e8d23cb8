/*
 * Exercises changes to a board already in play: inserting blocks, choosing polymorph targets,
 * shuffling, dropping destroyed blocks back in and clearing. The tests share the fixture's factory
 * and pool, and several first build a level and present its rows. They then compare three views of
 * a block that must agree: its stored row and column, its entry in a presented row, and its place
 * in the pool's lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "tests/levels/board/BoardFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using testing::model;

class BoardTransformsTest : public testing::BoardTest {
 protected:
  // Presents every built row, moving the board down after each.
  void presentAll(const LevelMeta& meta) {
    build(meta);
    // Ends because presenting a row takes it off the rows to come. The three advance calls go in
    // this order with the same count.
    while (factory.rowsToCome() > 0) {
      factory.presentRow(false);
      factory.prepareAdvance(1);
      factory.advance(1);
      factory.finishAdvance(1);
    }
  }

  // The range check comes first because a block's row index can be negative or past the presented
  // rows, and it is used to index the list. Being listed twice fails just as being absent does.
  bool inItsRow(PooledBlock* block) const {
    if (block->rowIndex < 0 || block->rowIndex >= factory.totalRowsPresentedThisLevel()) return false;
    const auto& row = factory.rowClearCheckersActive[static_cast<std::size_t>(block->rowIndex)].activeBlocks;
    return std::count(row.begin(), row.end(), block) == 1;
  }

  // Goes by the row stored in the block, not by its row index. An empty row gives 0.
  std::int32_t hitPointsInRow(std::int32_t row) const {
    std::int32_t sum = 0;
    for (const PooledBlock* block : pool.activeBlocks)
      sum += block->rowInPlayfield == row ? block->currentHitPoints() : 0;
    return sum;
  }
};

TEST_F(BoardTransformsTest, InsertedBlocksTakeTheirCellAndJoinTheRowThere) {
  presentAll(level({"squares", "squares", "squares"}, 3));
  const std::size_t before = pool.activeBlocks.size();
  // Asking for no kind returns null and leaves the board as it was.
  EXPECT_EQ(factory.instantInsertBlockAt(BlockType::none, 5, 2, 0, false), nullptr);
  EXPECT_EQ(pool.activeBlocks.size(), before);

  // The row comes before the column here, while worldPosition and blockAtPositionUsingStoredValues
  // take the column first.
  PooledBlock* square = factory.instantInsertBlockAt(BlockType::square, 12, 2, 0, false);
  ASSERT_NE(square, nullptr);
  // Row index and playfield row add up to the rows presented: 3 - 2 = 1.
  EXPECT_EQ(square->rowIndex, 1);
  EXPECT_TRUE(inItsRow(square));
  EXPECT_EQ(square->currentHitPoints(), 12);
  EXPECT_FLOAT_EQ(square->worldPosition().y, factory.worldPosition(0, 2).y);
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(0, 2), square);
  // A crate ignores the 12 hit points asked for and gets 1.
  EXPECT_EQ(factory.instantInsertBlockAt(BlockType::giftCrate, 12, 3, 2, false)->currentHitPoints(), 1);
}

TEST_F(BoardTransformsTest, PolymorphTargetsPreferSolidBlocks) {
  PooledBlock* polymorph = factory.instantInsertBlockAt(BlockType::polymorph, 5, 1, 0, false);
  for (int i = 0; i < 5; ++i) factory.instantInsertBlockAt(BlockType::square, 5, 2, i - 3, false);
  factory.instantInsertBlockAt(BlockType::giftCrate, 1, 3, 0, false);
  factory.instantInsertBlockAt(BlockType::gem, 1, 3, 1, false);
  // Still spawning, so it should not be a candidate although it is a square.
  factory.instantInsertBlockAt(BlockType::square, 5, 4, 0, false)->isCurrentlySpawning = true;
  factory.instantInsertBlockAt(BlockType::angle, 5, 4, 1, false);

  carom::testing::SeedGuard seed(3);
  // Five settled squares can fill a request for three, so neither the crate nor the gem may be
  // picked.
  const auto three = factory.getBlocksToPolymorph(3, {BlockType::angle}, polymorph);
  ASSERT_EQ(three.size(), 3u);
  for (const PooledBlock* block : three) EXPECT_EQ(block->pooledType(), BlockType::square);
  const auto all = factory.getBlocksToPolymorph(10, {BlockType::angle}, polymorph);
  // Ten blocks were inserted. Seven fits the five squares, the crate and the gem, leaving out the
  // spawning square, the angle, which already has the wanted kind, and the polymorph itself.
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(std::count(all.begin(), all.end(), polymorph), 0);
}

TEST_F(BoardTransformsTest, AShuffleKeepsTheLowRowsNoHarderThanTheyWere) {
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    presentAll(level({"squares", "squares", "squares", "drawn"}, 4));
    carom::testing::SeedGuard seeded(seed);
    ASSERT_TRUE(factory.shuffleAllActiveBlocks(0));
    std::set<std::pair<int, int>> cells;
    for (PooledBlock* block : pool.activeBlocks) {
      cells.insert({block->columnSpawnedIn, block->rowInPlayfield});
      // Below the oldest presented row a block belongs to no row.
      EXPECT_EQ(inItsRow(block), block->rowIndex >= 0);
      // With four rows presented, a block moved to playfield row 5 gets row index -1, which is how
      // a block below the oldest row is marked.
      EXPECT_EQ(block->rowIndex + block->rowInPlayfield, factory.rowsPresented);
      EXPECT_GE(block->rowInPlayfield, 1);
    }
    // The set drops repeated cells, so equal sizes mean that no two blocks share one.
    EXPECT_EQ(cells.size(), pool.activeBlocks.size());
    // Four presented rows reach no further than row 4, so rows 6 and 7 held nothing before and
    // must hold nothing now.
    EXPECT_EQ(hitPointsInRow(7), 0);
    EXPECT_EQ(hitPointsInRow(6), 0);
  }
  // After a continue an empty bottom gets a small allowance.
  for (const std::uint64_t seed : {5u, 6u, 7u, 8u}) {
    presentAll(level({"squares", "squares", "squares", "drawn"}, 4));
    factory.continuesUsedThisLevel = 1;
    carom::testing::SeedGuard seeded(seed);
    ASSERT_TRUE(factory.shuffleAllActiveBlocks(0));
    // These are upper limits, since the draw decides whether a block lands this low at all.
    EXPECT_LE(hitPointsInRow(7), 5);
    EXPECT_LE(hitPointsInRow(6), 10);
  }
}

TEST_F(BoardTransformsTest, AShuffleThatCannotFitTheBoardPutsEveryBlockBack) {
  const carom::testing::SeedGuard seed(13);
  build(level(std::vector<std::string>(25, "squares"), 25));
  // The rows are presented without advancing between them. Two squares a row give the 50 blocks.
  for (int i = 0; i < 25; ++i) factory.presentRow(false);
  ASSERT_EQ(pool.activeBlocks.size(), 50u);
  // Keyed by block, so the check below asks for each block's own former state and not merely for
  // the same layout.
  std::map<PooledBlock*, std::tuple<int, int, int, float, bool>> before;
  for (PooledBlock* block : pool.activeBlocks) {
    before[block] = {block->rowInPlayfield, block->columnSpawnedIn, block->rowIndex, block->worldPosition().x,
                     block->hasAdvancedOnce};
  }

  EXPECT_FALSE(factory.shuffleAllActiveBlocks(0));
  int warnings = 0;
  for (const auto& entry : test.log().entries())
    warnings += entry.message.find("restart the whole process") != std::string::npos;
  // The shuffle restarts a bounded number of times and then gives up, returning false. This pins
  // that limit through the log.
  EXPECT_EQ(warnings, 31);
  for (PooledBlock* block : pool.activeBlocks) {
    EXPECT_EQ(before[block], std::make_tuple(block->rowInPlayfield, block->columnSpawnedIn, block->rowIndex,
                                             block->worldPosition().x, block->hasAdvancedOnce));
    EXPECT_TRUE(inItsRow(block));
  }
}

TEST_F(BoardTransformsTest, DestroyedSolidBlocksFallSevenAWave) {
  auto* host = GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  // Set before the drop, whose second wave comes some steps later.
  factory.deferredWorkHost = Ref<Component>(host);
  for (int i = 0; i < 9; ++i) {
    BlockMeta record;
    // One crate among nine records leaves eight solid blocks to fall.
    record.blockType = i == 2 ? BlockType::giftCrate : BlockType::square;
    factory.destroyedBlockList.push_back(record);
  }
  // Returns how many blocks are falling and over how many columns, and checks on the way that they
  // have a single hit point.
  const auto falling = [&] {
    std::set<int> columns;
    int count = 0;
    for (PooledBlock* block : pool.activeBlocks) {
      if (!model(block).falling) continue;
      ++count;
      columns.insert(block->columnSpawnedIn);
      EXPECT_EQ(block->currentHitPoints(), 1);
    }
    return std::make_pair(count, columns.size());
  };
  factory.transforms().dropDestroyedBlocks();
  // Seven blocks over seven columns means one per column in a wave.
  EXPECT_EQ(falling(), std::make_pair(7, std::size_t{7}));
  test.step(10);
  EXPECT_EQ(falling().first, 7);
  test.step(15);
  // The eighth solid block falls between 10 and 25 steps after the first wave. The crate does not
  // fall, yet its record is gone from the list as well.
  EXPECT_EQ(falling().first, 8);
  EXPECT_TRUE(factory.destroyedBlockList.empty());
}

TEST_F(BoardTransformsTest, ClearingTheBoardRecordsOnlyThePresentedBlocks) {
  build(level({"squares", "crates", "squares"}, 3));
  factory.presentRow(false);
  factory.presentRow(false);
  factory.forceDestroyAllActiveBlocks();
  // Two squares and one crate were presented. The third row is still waiting, so it is thrown away
  // without a record.
  EXPECT_EQ(factory.destroyedBlockList.size(), 3u);
  EXPECT_TRUE(pool.activeBlocks.empty());
  EXPECT_TRUE(pool.blocksToCome.empty());
  EXPECT_EQ(factory.clearedRowCount(), 2);
}

}  // namespace
}  // namespace carom
