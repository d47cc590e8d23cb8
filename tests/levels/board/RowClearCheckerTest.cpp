/*
 * Drives the row's bookkeeping with plain structs on the stack, so no board or pool is needed.
 * Blocks go in by address, and the row keeps two lists of those pointers: the active blocks, and
 * those among them whose kind was solid when added. The tests then change the blocks or the lists
 * and read both back through the row's queries.
 */
#include <gtest/gtest.h>

#include "levels/board/RowClearChecker.h"

namespace carom {
namespace {

// Stands in for a pooled block on the board.
struct FakeLayout {
  BlockType pooled = BlockType::square;
  BlockType current = BlockType::square;
  bool active = true;
  bool shown = false;
  bool labelShown = false;

  bool blockIsActive() const { return active; }
  BlockType pooledType() const { return pooled; }
  BlockType currentType() const { return current; }
  void setObjectActive(bool on) { shown = on; }
  void showDisplayCountLabelIfRelevant(bool on) { labelShown = on; }
};

TEST(RowClearCheckerTest, ARowWithOnlyCratesLeftIsActiveButNotSolid) {
  FakeLayout crate{BlockType::ballCrate, BlockType::ballCrate};
  FakeLayout square;
  FakeLayout gem{BlockType::gem, BlockType::gem};
  RowClearChecker<FakeLayout> row;
  row.addBlock(&crate);
  row.addBlock(&square);
  EXPECT_TRUE(row.rowIsActiveWithSolidBlocks());
  // The row isn't told of this change. Its queries have to ask blockIsActive again, and
  // activeBlocks falls from two entries to one, the crate.
  square.active = false;
  EXPECT_TRUE(row.rowIsActive());
  EXPECT_FALSE(row.rowIsActiveWithSolidBlocks());
  EXPECT_EQ(row.activeBlocks.size(), 1u);

  RowClearChecker<FakeLayout> gems;
  gems.addBlock(&gem);
  EXPECT_TRUE(gems.activeSolidBlocks.empty());
}

TEST(RowClearCheckerTest, ShowingRevealsLabelsOfSolidBlocksOnly) {
  FakeLayout crate{BlockType::ballCrate, BlockType::ballCrate};
  FakeLayout square;
  RowClearChecker<FakeLayout> row;
  row.addBlock(&crate);
  row.addBlock(&square);
  row.showHideBlocks(true);
  EXPECT_TRUE(crate.shown && square.shown);
  EXPECT_FALSE(crate.labelShown);
  EXPECT_TRUE(square.labelShown);
  row.showHideBlocks(false);
  EXPECT_FALSE(crate.shown || square.shown || crate.labelShown || square.labelShown);
}

TEST(RowClearCheckerTest, RemovingAndReplacingKeepTheSolidListHonest) {
  FakeLayout crate{BlockType::giftCrate, BlockType::giftCrate};
  FakeLayout square;
  FakeLayout stranger;
  FakeLayout replacement{BlockType::squareHard, BlockType::squareHard};
  RowClearChecker<FakeLayout> row;
  row.addBlock(&crate);
  row.addBlock(&square);
  // Removing a block that was never added must leave both entries alone.
  row.removeBlock(&stranger);
  EXPECT_EQ(row.activeBlocks.size(), 2u);

  row.replaceBlock(&crate, &replacement);  // the crate was never solid, so neither list gains a solid entry
  // The replacement joins at the end and does not take over the crate's slot.
  EXPECT_EQ(row.activeBlocks, (std::vector<FakeLayout*>{&square, &replacement}));
  EXPECT_EQ(row.activeSolidBlocks, std::vector<FakeLayout*>{&square});
  // Only the squareHard replacement is left now, so the row is active without counting as solid.
  row.removeBlock(&square);
  EXPECT_FALSE(row.rowIsActiveWithSolidBlocks());
  EXPECT_TRUE(row.rowIsActive());
}

}  // namespace
}  // namespace carom
