/*
 * Builds single row records straight from command lines, with no registry or dispatcher, and
 * checks how they are written back, copied, searched and drawn from. The export tests rest on one
 * rule: the written text must read back into the same fields, even where an id is empty. The
 * drawing tests fix the seed and mostly use tables with one possible outcome, or compare a whole
 * pass regardless of order. The rest covers row lookup by index, shifting the cells of hand-made
 * rows and the cell texts made from blocks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/commands/Command.h"
#include "levels/rows/BlockCountMeta.h"
#include "levels/rows/BlockPositionsMeta.h"
#include "levels/rows/BlockSetMeta.h"
#include "levels/rows/LevelRowMeta.h"
#include "levels/rows/LevelRowSet.h"
#include "levels/rows/LootSetMeta.h"
#include "levels/rows/SpecificRowMeta.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using carom::testing::SeedGuard;

Command lineOf(const std::string& text) { return Command(text, true, true, false); }

// Record must be constructible from a Command and able to export without arguments.
template <class Record>
std::string roundTrip(const std::string& text) {
  Record record(lineOf(text));
  return record.exportConfig();
}

TEST(RowRecordsTest, EveryRecordWritesBackTheLineItWasReadFrom) {
  EXPECT_EQ(roundTrip<BlockCountMeta>("_dbc\tc1\t0\t10\t20\t5\t0\t0\t1"), "_dbc\tc1\t0\t10\t20\t5\t0\t0\t1");
  EXPECT_EQ(roundTrip<BlockPositionsMeta>("_dbp\tp1\t1\t2\t3\t4\t3\t2\t1"), "_dbp\tp1\t1\t2\t3\t4\t3\t2\t1");
  // A kind with weight 0 is left out of the written line, so "angle" does not come back.
  EXPECT_EQ(roundTrip<BlockSetMeta>("_dbsv1\tb1\tsquare\t10\tangle\t0\tjelly\t3"), "_dbsv1\tb1\tsquare\t10\tjelly\t3");
  // The "%sb%" mark stands between the id and the first kind and must survive, since it changes
  // how the set draws.
  EXPECT_EQ(roundTrip<BlockSetMeta>("_dbsv1\tb2\t%sb%\tsquare\t5"), "_dbsv1\tb2\t%sb%\tsquare\t5");
  EXPECT_EQ(roundTrip<SpecificRowMeta>("_dsr\tr1\tnone\tsquare\tangle:90\tt:gem\tnone\tnone\tnone"),
            "_dsr\tr1\tnone\tsquare\tangle:90\tt:gem\tnone\tnone\tnone");
  // A short line is filled up with "none" to seven cells, one for each column.
  EXPECT_EQ(roundTrip<SpecificRowMeta>("_dsr\tshort\tsquare"),
            "_dsr\tshort\tsquare\tnone\tnone\tnone\tnone\tnone\tnone");
  EXPECT_EQ(roundTrip<LootSetMeta>("_dlsv1\tl1\tgem\t4\tkey\t0\tball_gold\t1"), "_dlsv1\tl1\tgem\t4\tball_gold\t1");
  // Whole-number fields stay as they are, while fractional ones are written with two decimals and
  // a thousands comma, so 1234.5 becomes "1,234.50".
  EXPECT_EQ(roundTrip<LevelRowMeta>("_dlr\tw1\t3\tc1\tp1\tb1\tb2\t0.5\tnone\t0.25\t4\t1.5\t1\t1234.5\t2"),
            "_dlr\tw1\t3\tc1\tp1\tb1\tb2\t0.50\tnone\t0.25\t4\t1.50\t1.00\t1,234.50\t2.00");
}

// The line reader drops empty fields; an empty text in any record must come back empty, with every
// later field in its place.
TEST(RowRecordsTest, EmptyTextFieldsReadBackWithoutShiftingTheRest) {
  LevelRowMeta specific(lineOf("_dlr\tw1\t0\tc1\tp1\tb1\tb2\t0.75\tr1\t0.5\t3\t1\t2\t3\t4"));
  specific.specificID.clear();
  const auto copy = LevelRowMeta::makeCopy(std::make_shared<LevelRowMeta>(specific), "w2");
  // Had the empty id been dropped, 0.5 would have moved into its place and each factor after it
  // would be one off.
  EXPECT_EQ(copy->specificID, "");
  EXPECT_EQ(copy->ballCounter, 0.5f);
  EXPECT_EQ(copy->vhardHPFactor, 4.0f);
  EXPECT_EQ(copy->exportConfig("w2"), specific.exportConfig("w2"));

  LevelRowMeta generated(lineOf("_dlr\tw1\t0\tc1\tp1\tb1\tb2\t0.75\tnone\t0\t0\t1\t1\t1\t1"));
  // Here the hole is in the middle of the table ids: without care "b1" would be read as the
  // position id.
  generated.positionID.clear();
  const LevelRowMeta reread(lineOf(generated.exportConfig()));
  EXPECT_EQ(reread.positionID, "");
  EXPECT_EQ(reread.blockSetID, "b1");
  EXPECT_EQ(reread.specificID, "none");

  SpecificRowMeta row(lineOf("_dsr\tr1\tsquare\tsquare\tsquare\tsquare\tsquare\tsquare\tsquare"));
  row.rowItems[2] = "";
  const SpecificRowMeta rowBack(lineOf(row.exportConfig()));
  EXPECT_EQ(rowBack.rowItems, row.rowItems);

  BlockSetMeta set(lineOf("_dbsv1\tb1\tsquare\t10"));
  // An empty id is the hardest case for a set, because the first kind, "square", would slide into
  // its place and leave the weights unpaired.
  set.itemID.clear();
  EXPECT_EQ(BlockSetMeta(lineOf(set.exportConfig())).exportConfig(), set.exportConfig());
  EXPECT_EQ(BlockSetMeta(lineOf(set.exportConfig())).itemID, "");
}

TEST(RowRecordsTest, ASpecificRowExportsPlaceholderTablesThatReadBackLowerCased) {
  LevelRowMeta row(lineOf("_dlr\tw1\t0\tc1\tp1\tb1\tb2\t0.75\tr1\t0\t0\t1\t1\t1\t1"));
  const std::string line = row.exportConfig("w2");
  // A row with a specific id does not use its tables, so their ids are written as "X" and the loot
  // chance as 0. Exporting such a row therefore loses "c1", "p1", "b1" and "b2".
  EXPECT_EQ(line, "_dlr\tw2\t0\tX\tX\tX\tX\t0\tr1\t0.00\t0\t1.00\t1.00\t1.00\t1.00");
  const auto copy = LevelRowMeta::makeCopy(std::make_shared<LevelRowMeta>(row), "w2");
  // The copy shows "x" where the source has "c1": it takes its values from the exported line, and
  // reading lower-cases ids.
  EXPECT_EQ(copy->countID, "x");
  EXPECT_EQ(copy->secondaryBlockSetID, "x");
  EXPECT_EQ(copy->lootChance, 0.0f);
  EXPECT_EQ(copy->itemID, "w2");
  EXPECT_NE(copy->copiedFrom, nullptr);
  // The placeholders are not reported as needed ids.
  EXPECT_EQ(copy->requiredIDs(), std::vector<std::string>{"r1"});
}

TEST(RowRecordsTest, LevelRowFieldsAndMissingFactors) {
  LevelRowMeta row(lineOf("_dlr\tw1\t2\tc1\tp1\tb1\tb2\t0.5\tnone\t0.3\t4"));
  EXPECT_FALSE(row.isSpecificRow());
  EXPECT_TRUE(row.shouldTryToAddBall());
  EXPECT_EQ(row.requiredIDs(), (std::vector<std::string>{"c1", "p1", "b1", "b2"}));
  EXPECT_FLOAT_EQ(row.ballCounter, 0.3f);
  EXPECT_EQ(row.regularHPFactor, 0.0f);  // a line without its factors reads them as 0
  LevelRowMeta noSpecific(lineOf("_dlr\tw1\t2\tc1\tp1\tb1\tb2\t0.5"));
  // Only the word "none" marks a generated row. A line that ends before the field leaves the id
  // empty, and the row then counts as specific.
  EXPECT_TRUE(noSpecific.isSpecificRow());
}

TEST(RowRecordsTest, BlockCountsFollowTheirWeights) {
  SeedGuard seed(3);
  struct Case {
    const char* line;
    std::int32_t count;
  };
  // The seven weights stand for counts 1 to 7, so a lone 9 in the fifth slot always gives 5. With
  // no weight at all the count is 1.
  const Case cases[] = {
      {"_dbc\tc\t0\t0\t0\t0\t0\t0\t0", 1},
      {"_dbc\tc\t9\t0\t0\t0\t0\t0\t0", 1},
      {"_dbc\tc\t0\t0\t0\t0\t9\t0\t0", 5},
  };
  for (const auto& c : cases) {
    BlockCountMeta counts(lineOf(c.line));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counts.newBlockCount(), c.count) << c.line;
  }
  // Built without a line, the record has its own id and a count of 2, the number a level row gets
  // when its count table is missing.
  BlockCountMeta builtIn;
  EXPECT_EQ(builtIn.itemID, "defaultBlockCount_generated");
  EXPECT_EQ(builtIn.newBlockCount(), 2);
}

TEST(RowRecordsTest, PositionsComeOutOncePerPassUntilReset) {
  SeedGuard seed(11);
  // Slots run from column -3 to 3, so the three weights in the middle stand for -1, 0 and 1.
  BlockPositionsMeta positions(lineOf("_dbp\tp\t0\t0\t1\t1\t1\t0\t0"));
  std::multiset<std::int32_t> pass;
  // Passing true starts a new pass. The calls with false go on with it and must not repeat a
  // column.
  pass.insert(positions.newColumnPosition(true));
  for (int i = 0; i < 2; ++i) pass.insert(positions.newColumnPosition(false));
  EXPECT_EQ(pass, (std::multiset<std::int32_t>{-1, 0, 1}));
  EXPECT_EQ(BlockPositionsMeta().newColumnPosition(true), 0);
}

TEST(RowRecordsTest, AShuffleBagSetHandsOutEveryListedKindOncePerPass) {
  SeedGuard seed(5);
  // In a shuffle bag the weights do not count: "angle" is handed out although its weight is 0. Two
  // kinds make a pass of two draws, after which the bag fills again.
  BlockSetMeta set(lineOf("_dbsv1\tb\t%sb%\tsquare\t5\tangle\t0"));
  for (int pass = 0; pass < 3; ++pass) {
    std::multiset<std::string> drawn{set.dropType(), set.dropType()};
    EXPECT_EQ(drawn, (std::multiset<std::string>{"angle", "square"}));
  }
  // Unlike a 0 read from the line, an update to 0 takes the kind out of the bag. The name is
  // matched without regard to case.
  set.updateItem("ANGLE", 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(set.dropType(), "square");
}

TEST(RowRecordsTest, RedrawRulesFallBackToSquare) {
  SeedGuard seed(8);
  BlockSetMeta blobs(lineOf("_dbsv1\tb\tblobgreen\t10"));
  // The set offers nothing but a blob, so when blobs are not wanted no redraw can succeed and the
  // plain square is given.
  EXPECT_EQ(blobs.newBlockType(false), "square");
  EXPECT_EQ(blobs.newBlockType(true), "blobgreen");
  BlockSetMeta jellies(lineOf("_dbsv1\tj\tjelly\t10"));
  // A jelly may not hold another jelly, and there is no other kind to draw.
  EXPECT_EQ(jellies.newSecondaryType(BlockType::jelly), "square");
  EXPECT_EQ(jellies.newSecondaryType(BlockType::knock), "jelly");
  EXPECT_EQ(jellies.newSecondaryType(BlockType::square), "jelly");  // unchecked for kinds that hold nothing
  EXPECT_EQ(jellies.weightForType(BlockType::jelly), 10);
  EXPECT_EQ(jellies.weightForType("JELLY"), 10);
}

TEST(RowRecordsTest, RowsInForceAndRemoval) {
  const auto rowAt = [](std::int32_t index) {
    auto row = std::make_shared<LevelRowMeta>();
    row->rowIndex = index;
    return row;
  };
  LevelRowSet set;
  EXPECT_EQ(set.rowAtIndex(0), nullptr);
  for (const int index : {8, 0, 3}) set.updateRow(rowAt(index));
  // A row stays in force until the next stored one: row 3 covers indexes 3 to 7.
  EXPECT_EQ(set.rowAtIndex(5)->rowIndex, 3);
  EXPECT_EQ(set.rowAtIndex(9)->rowIndex, 8);
  EXPECT_EQ(set.maxRowIndex(), 8);
  // The row is matched by its index, not by identity. Rows behind it move up by one, so 8 becomes
  // 7 while 0 stays.
  set.removeRow(*rowAt(3));
  ASSERT_EQ(set.rows.size(), 2u);
  EXPECT_EQ(set.rows[0]->rowIndex, 0);
  EXPECT_EQ(set.rows[1]->rowIndex, 7);
  set.removeRow(*rowAt(4));  // no such row
  EXPECT_EQ(set.rows.size(), 2u);

  LevelRowSet late;
  late.updateRow(rowAt(2));
  // Before the first stored row there is nothing to fall back on, so the first row itself is used.
  EXPECT_EQ(late.rowAtIndex(0)->rowIndex, 2);
}

TEST(RowRecordsTest, HandMadeRowsMirrorAndNudge) {
  SpecificRowMeta row(lineOf("_dsr\tr\ta\tb\tc\td\te\tf\tg"));
  // Cells pushed off one end come back at the other: "g" moves to the front. The two steps back
  // then leave the row one to the left of where it began.
  row.nudge(1);
  EXPECT_EQ(row.exportConfig(), "_dsr\tr\tg\ta\tb\tc\td\te\tf");
  row.nudge(-1);
  row.nudge(-1);
  EXPECT_EQ(row.exportConfig(), "_dsr\tr\tb\tc\td\te\tf\tg\ta");
  row.mirror();
  EXPECT_EQ(row.blockAtPosition(-3), "a");
  EXPECT_EQ(row.blockAtPosition(3), "b");
  EXPECT_FALSE(row.rowIsEmpty());
  EXPECT_TRUE(SpecificRowMeta("e").rowIsEmpty());
}

TEST(RowRecordsTest, EditorCellTexts) {
  BlockSetMeta set(std::string("mix"));
  struct Case {
    BlockType type, secondary;
    BlockTreasureType treasure;
    float secondaryAngle;
    const BlockSetMeta* blockSet;
    const char* cell;
  };
  // Halves are rounded to the even neighbour: 90.5 gives 90 and 91.5 gives 92. A block set
  // outranks the block's own kind, and a treasure outranks the secondary kind, as "jelly:gem"
  // shows.
  const Case cases[] = {
      {BlockType::square, BlockType::angle, BlockTreasureType::none, 90.5f, nullptr, "square:angle:90"},
      {BlockType::square, BlockType::angle, BlockTreasureType::none, 91.5f, nullptr, "square:angle:92"},
      {BlockType::ballCrate, BlockType::none, BlockTreasureType::none, 0, nullptr, "t:ball_standard"},
      {BlockType::jelly, BlockType::square, BlockTreasureType::gem, 0, nullptr, "jelly:gem"},
      {BlockType::square, BlockType::none, BlockTreasureType::exploding_row, 0, nullptr, "t:exploding_row"},
      {BlockType::giftCrate, BlockType::none, BlockTreasureType::none, 0, nullptr, "l:loot_basics"},
      {BlockType::sinkHoleExit, BlockType::none, BlockTreasureType::none, 0, nullptr, "sinkholeexit"},
      {BlockType::gem, BlockType::none, BlockTreasureType::none, 0, &set, "s:mix"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpecificRowMeta::configForBlock(c.type, c.secondary, c.treasure, 0.0f, c.secondaryAngle, c.blockSet),
              c.cell);
  }
}

}  // namespace
}  // namespace carom
