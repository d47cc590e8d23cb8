#include <gtest/gtest.h>

#include "tests/levels/board/BoardFixture.h"

namespace carom {
namespace {

using LevelEditorBuildTest = testing::BoardTest;

TEST_F(LevelEditorBuildTest, TheScoreEstimateCountsRowsFromZeroAndLeavesNoRows) {
  factory.blockRowControl.bootstrap(
      "_dlr\tthree\t0\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n"
      "_dlr\tthree\t2\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n");
  // Rows 0 and 1 give 1 hit point a square, row 2 gives 2; two squares a row.
  EXPECT_EQ(factory.calculateMinimumLevelScore({"three"}, 0), 2 * (1 + 1 + 2));
  EXPECT_EQ(factory.calculateMinimumLevelScore({"three"}, 3), 2 * (3 + 4 + 5));
  EXPECT_TRUE(factory.levelSetIDs.empty());
}

TEST_F(LevelEditorBuildTest, TheEditorBuildComposesEveryRowOfASetWithoutBlocks) {
  EXPECT_TRUE(factory.buildLevelInEditor(std::nullopt).empty());
  const auto rows = factory.buildLevelInEditor("squares");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_TRUE(pool.activeBlocks.empty() && pool.blocksToCome.empty());
}

TEST_F(LevelEditorBuildTest, TwoBlocksInOneCellAreReported) {
  factory.instantInsertBlockAt(BlockType::square, 3, 2, 1, false);
  factory.instantInsertBlockAt(BlockType::angle, 3, 2, 1, false);
  factory.instantInsertBlockAt(BlockType::square, 3, 2, 2, false);
  factory.checkForDoubleUpBlocks();
  EXPECT_TRUE(
      test.log().contains("[DOUBLE BLOCK] double block at '2,1' in level '1' BlockType: square BlockType: angle"));
}

}  // namespace
}  // namespace carom
