/*
 * Checks the controller's working set: fifteen slots, each with a row and its own tables. Loading
 * copies a set into the slots under ids made from the slot number, and the editing calls then
 * change those copies. Rows name their tables by id, so a moved row and its tables must keep
 * matching ids. Export writes the occupied slots as rows and tables under a new set name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/rows/ProceduralBlockRowMeta.h"
#include "tests/editor/EditorFixture.h"

namespace carom {
namespace {

using LevelEditorWorkingSetTest = testing::EditorTest;

// Which slots hold a row, as a string of '.' and 'r'.
std::string occupied(const LevelEditorController& editor) {
  // Slot 0 is the leftmost character.
  std::string slots;
  for (const auto& row : editor.levelRowSets) slots += row ? 'r' : '.';
  return slots;
}

TEST_F(LevelEditorWorkingSetTest, ASetLoadsIntoTheMiddleSlotsUnderWorkingIds) {
  editor->loadLevelSet("five");
  // Fifteen slots less five rows leave ten, five on either side.
  EXPECT_EQ(occupied(*editor), ".....rrrrr.....");
  EXPECT_EQ(editor->levelRowOffset, 5);

  const auto handPlaced = editor->rowAtIndex(5);
  EXPECT_EQ(handPlaced->itemID, "w_row05");
  EXPECT_EQ(handPlaced->specificID, "w_spcf05");
  // A hand-placed row names its cell table, and its count id "x" leads to no table, so the slot's
  // count is null. A generated row is the reverse: it names tables, and its specific id is "none".
  EXPECT_EQ(handPlaced->countID, "x");
  EXPECT_EQ(editor->specificAtIndex(5)->blockAtPosition(-3), "square");
  EXPECT_EQ(editor->countAtIndex(5), nullptr);

  // Rows 2 and 3 of the set are row 1's, each slot with copies of its own.
  const auto drawn = editor->rowAtIndex(7);
  EXPECT_EQ(drawn->countID, "w_ct07");
  EXPECT_EQ(drawn->blockSetID, "w_blks07");
  EXPECT_EQ(drawn->positionID, "w_pos07");
  EXPECT_EQ(drawn->specificID, "none");
  EXPECT_EQ(editor->countAtIndex(7)->itemID, "w_ct07");
  // Compares the objects, not their contents: a shared table would let an edit in slot 7 change
  // slot 6.
  EXPECT_NE(editor->countAtIndex(7), editor->countAtIndex(6));
  EXPECT_EQ(editor->secondaryBlocksAtIndex(7), nullptr) << "the source row names no secondary set";
  // The board model builds and draws the working copies by their ids.
  EXPECT_EQ(board->buildRowMeta(*drawn, true).size(), 2u);
  EXPECT_EQ(board->specificForRow(*handPlaced)->itemID, "w_spcf05");

  editor->loadLevelSet("twenty");
  EXPECT_EQ(occupied(*editor), "rrrrrrrrrrrrrrr") << "only the first fifteen rows, from slot 0";
}

TEST_F(LevelEditorWorkingSetTest, NudgesAndFlipsMoveSlotsWithTheirIds) {
  editor->loadLevelSet("five");
  editor->nudgeUpDown(1);
  EXPECT_EQ(occupied(*editor), "......rrrrr....");
  // Ids keep the number of the slot a row was loaded into: the row from slot 5 now stands in slot
  // 6, still as w_row05.
  EXPECT_EQ(editor->rowAtIndex(6)->itemID, "w_row05");
  EXPECT_EQ(editor->rowAtIndex(8)->countID, "w_ct07");
  // The table has to move along with the row that names it, or slot 8 would pair w_ct07 in the row
  // with another table.
  EXPECT_EQ(editor->countAtIndex(8)->itemID, "w_ct07");
  editor->nudgeUpDown(-1);
  editor->nudgeUpDown(-1);
  EXPECT_EQ(occupied(*editor), "....rrrrr......");

  // The rows now start at slot 4. Reversing sends slot i to 14 - i, so 4 goes to 10, and a second
  // reversal brings it back.
  editor->reverseSetIndexes();
  EXPECT_EQ(editor->rowAtIndex(10)->itemID, "w_row05");
  editor->reverseSetIndexes();
  EXPECT_EQ(editor->rowAtIndex(4)->itemID, "w_row05");

  // Hand-placed cells wrap around at the edges and mirror about the middle column.
  const auto left = editor->specificAtIndex(4);
  // One step left of column -3 wraps to 3. The table is changed in place, so the pointer fetched
  // once sees every later move.
  editor->nudgeRightLeft(-1);
  EXPECT_EQ(left->blockAtPosition(3), "square");
  editor->nudgeRightLeft(1);
  EXPECT_EQ(left->blockAtPosition(-3), "square");
  editor->mirrorSpecificRows();
  EXPECT_EQ(left->blockAtPosition(3), "square");
  editor->mirrorSpecificRows();
  EXPECT_EQ(left->blockAtPosition(-3), "square");
}

TEST_F(LevelEditorWorkingSetTest, ConvertingAnEmptySlotStartsFromTheTemplateRow) {
  editor->convertRowToSpecific(2);
  const auto row = editor->rowAtIndex(2);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isSpecificRow());
  EXPECT_EQ(row->specificID, "w_spcf02");
  EXPECT_TRUE(editor->specificAtIndex(2)->rowIsEmpty());
  EXPECT_EQ(editor->countAtIndex(2)->itemID, "w_ct02") << "the template's tables stay in the slot";
  // The slot works on a copy; writing through to the template would make every later conversion
  // start from a hand-placed row.
  EXPECT_FALSE(board->rowForLevel("defaultLevelRow", 0)->isSpecificRow()) << "the template is left as it was";

  editor->removeRow(2);
  // Slot 40 does not exist; the call is ignored, just as reading slot -1 gives null.
  editor->removeRow(40);
  EXPECT_EQ(editor->rowAtIndex(2), nullptr);
  EXPECT_EQ(editor->rowAtIndex(-1), nullptr);
  // Removing takes out only the row; the slot's tables stay behind.
  EXPECT_NE(editor->countAtIndex(2), nullptr);
}

TEST_F(LevelEditorWorkingSetTest, TheDirtyListKeepsRepeatsUntilCleaned) {
  editor->markSetDirty("five", true);
  editor->markSetDirty("five", true);
  EXPECT_TRUE(editor->isSetDirty("five"));
  // A single cleaning removes both entries made above.
  editor->markSetDirty("five", false);
  EXPECT_FALSE(editor->isSetDirty("five"));
  EXPECT_TRUE(test.log().contains("MARK DIRTY: five False"));
}

TEST_F(LevelEditorWorkingSetTest, TheExportDefinesTheSameRowsUnderTheSetsName) {
  editor->loadLevelSet("five");
  const std::string text = editor->workingExportConfigs("mine");
  // Working ids belong to the slots, so none may be left in the exported text.
  EXPECT_EQ(text.find("w_"), std::string::npos) << text;

  ProceduralBlockRowMeta records;
  // The text is read into fresh records holding nothing else, so every table a row names has to
  // come from the export itself.
  records.bootstrap(text);
  // Slots 5 to 9 become rows 0 to 4; the empty slots around them are not written.
  ASSERT_EQ(records.totalRowsForLevel("mine"), 5);
  EXPECT_EQ(records.specificForRow(*records.levelRowFor("mine", 0))->blockAtPosition(-3), "square");
  EXPECT_EQ(records.specificForRow(*records.levelRowFor("mine", 4))->blockAtPosition(3), "angle:90");
  // The three generated rows had identical tables: one of each is written.
  const auto middle = records.levelRowFor("mine", 2);
  EXPECT_EQ(middle->countID, "mine_ct0");
  EXPECT_EQ(middle->blockSetID, "mine_bs0");
  EXPECT_EQ(records.levelRowFor("mine", 1)->countID, "mine_ct0");
  EXPECT_EQ(records.blockCountMap.keys().size(), 1u);
  EXPECT_EQ(records.blockCountForRow(*middle)->weightForCount(2), 100);
}

}  // namespace
}  // namespace carom
