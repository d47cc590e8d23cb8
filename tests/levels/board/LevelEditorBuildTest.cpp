/*
 * Covers the parts of the factory that a level editor relies on: estimating a score, composing
 * rows without making blocks, reporting two blocks in one cell, and passing row edits and queries
 * on to the row records. The tests load small tab-separated records into the row control, call the
 * factory, and then check both the answer and what was left unchanged. An estimate or an editor
 * build must leave no level sets or blocks behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/commands/Command.h"

#include "tests/levels/board/BoardFixture.h"

namespace carom {
namespace {

using LevelEditorBuildTest = testing::BoardTest;

TEST_F(LevelEditorBuildTest, TheScoreEstimateCountsRowsFromZeroAndLeavesNoRows) {
  // Records exist for rows 0 and 2 only. The set still counts as three rows, and row 1 adds to the
  // score as well.
  factory.blockRowControl.bootstrap(
      "_dlr\tthree\t0\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n"
      "_dlr\tthree\t2\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n");
  // Rows 0 and 1 give 1 hit point a square, row 2 gives 2; two squares a row.
  EXPECT_EQ(factory.calculateMinimumLevelScore({"three"}, 0), 2 * (1 + 1 + 2));
  // Starting at row 3, the squares have 3, 4 and 5 hit points, so two a row give 24.
  EXPECT_EQ(factory.calculateMinimumLevelScore({"three"}, 3), 2 * (3 + 4 + 5));
  EXPECT_TRUE(factory.levelSetIDs.empty());
}

TEST_F(LevelEditorBuildTest, TheEditorBuildComposesEveryRowOfASetWithoutBlocks) {
  // No set name gives no rows rather than an error.
  EXPECT_TRUE(factory.editorBuild().buildLevelInEditor(std::nullopt).empty());
  const auto rows = factory.editorBuild().buildLevelInEditor("squares");
  ASSERT_EQ(rows.size(), 1u);
  // The two entries match the two squares that this set gives in a normal build.
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_TRUE(pool.activeBlocks.empty() && pool.blocksToCome.empty());
}

TEST_F(LevelEditorBuildTest, TwoBlocksInOneCellAreReported) {
  factory.instantInsertBlockAt(BlockType::square, 3, 2, 1, false);
  factory.instantInsertBlockAt(BlockType::angle, 3, 2, 1, false);
  // Same row but the next column, so it is not part of the report.
  factory.instantInsertBlockAt(BlockType::square, 3, 2, 2, false);
  factory.checkForDoubleUpBlocks();
  // The position is written row first, and the kinds appear in the order they were inserted.
  EXPECT_TRUE(
      test.log().contains("[DOUBLE BLOCK] double block at '2,1' in level '1' BlockType: square BlockType: angle"));
}

// The editor edits and reads the row records through the factory; a none record changes nothing.
TEST_F(LevelEditorBuildTest, TheFactoryPassesTheEditorsRowEditsAndQueriesThrough) {
  // The row refers to its parts by name. The sets "kinds" and "second" do not exist yet and are
  // supplied by the updates below.
  factory.blockRowControl.bootstrap(
      "_dbc\tcounts\t0\t1\t0\t0\t0\t0\t0\n"
      "_dbp\tspots\t1\t1\t1\t1\t1\t1\t1\n"
      "_dlr\tedited\t0\tcounts\tspots\tkinds\tsecond\t0\tnone\t0\t0\t1\t1\t1\t1\n");
  factory.updateBlockSet(std::make_shared<BlockSetMeta>(Command("_dbsv1\tkinds\tsquare\t1\tjelly\t2", true, true, false)));
  factory.updateSecondaryBlockSet(std::make_shared<BlockSetMeta>(Command("_dbsv1\tsecond\tgem\t1", true, true, false)));
  factory.updateLevelRow(nullptr);
  factory.updateBlockSet(nullptr);
  factory.clearLevelSet(std::nullopt);

  const auto row = factory.rowForLevel("edited", 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(factory.blockCountForRow(*row)->itemID, "counts");
  EXPECT_EQ(factory.blockPositionsForRow(*row)->itemID, "spots");
  EXPECT_EQ(factory.blockSetForRow(*row)->itemID, "kinds");
  EXPECT_EQ(factory.secondaryBlockSetForRow(*row)->itemID, "second");
  // The row names none as its specific row, which gives null.
  EXPECT_EQ(factory.specificForRow(*row), nullptr);
  const std::vector<std::string> mechanics = factory.allMechanicsInRow(*row);
  EXPECT_NE(std::find(mechanics.begin(), mechanics.end(), "jelly"), mechanics.end());
  const std::vector<std::string> sets = factory.allLevelSetIDs();
  EXPECT_NE(std::find(sets.begin(), sets.end(), "edited"), sets.end());

  // A copy, so that changing the index leaves the stored row 0 alone.
  auto second = std::make_shared<LevelRowMeta>(*row);
  second->rowIndex = 1;
  // Held by reference to watch the edits arrive in the stored set.
  LevelRowSet& set = factory.blockRowControl.levelRowSetWithID("edited");
  factory.updateLevelRow(second);
  EXPECT_EQ(set.maxRowIndex(), 1);
  factory.removeLevelRow(row);
  EXPECT_EQ(set.maxRowIndex(), 0) << "the later row moves down into the gap";
  factory.clearLevelSet("edited");
  // The set is read through the same reference after clearing, so clearing must empty the set and
  // not remove it from the row control.
  EXPECT_EQ(set.rowAtIndex(0), nullptr);
}

}  // namespace
}  // namespace carom
