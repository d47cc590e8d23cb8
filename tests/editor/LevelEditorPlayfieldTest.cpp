/*
 * Checks the editor's board grid, seven columns from -3 to 3 by fourteen rows, filled from a
 * previewed set or from the controller's working set. In a preview, levelRowOffset centres a short
 * set and userRowOffset follows the shift buttons, wrapping at the board's height. After a change
 * to the working set, refreshRows brings the cells up to date.
 */
#include <gtest/gtest.h>

#include "editor/playfield/LevelEditorPlayfield.h"
#include "levels/rows/LevelRowMeta.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "tests/editor/EditorFixture.h"

namespace carom {
namespace {

class LevelEditorPlayfieldTest : public testing::EditorTest {
 protected:
  // The holder and the cell template must be set before previewLevel or generateGrid, which build
  // the cells from them.
  LevelEditorPlayfieldTest() {
    GameObject* object = GameObject::create("Board Grid");
    object->addComponent<RectTransform>();
    playfield = object->addComponent<LevelEditorPlayfield>();
    playfield->tileGridHolder = Ref<Transform>(object->transform());
    playfield->firstBlock = LevelEditorCellTemplates::kBoardCell;
  }
  LevelEditorPlayfield* playfield = nullptr;
};

TEST_F(LevelEditorPlayfieldTest, APreviewCentresAShortSetAndWrapsWhenShifted) {
  playfield->previewLevel("five");
  EXPECT_EQ(playfield->activeBlocks.size(), 7u * 14u);
  // Fourteen rows less five leave nine spare: four below and five above, so the set fills rows 4
  // to 8.
  EXPECT_EQ(playfield->levelRowOffset, 4) << "the odd spare row goes above the set";
  EXPECT_EQ(playfield->rowMetaAtIndex(3), nullptr);
  ASSERT_NE(playfield->rowMetaAtIndex(4), nullptr);
  EXPECT_TRUE(playfield->rowMetaAtIndex(4)->isSpecificRow());
  EXPECT_EQ(playfield->blockAt(-3, 4)->blockType(), BlockType::square);
  EXPECT_FALSE(playfield->blockAt(-3, 5)->button->interactable) << "generated rows cannot be painted";

  // Five presses take the set's first row from 4 to -1, which wraps to 13.
  playfield->shiftLevelDownButtonWasPressed();
  playfield->shiftLevelDownButtonWasPressed();
  playfield->shiftLevelDownButtonWasPressed();
  playfield->shiftLevelDownButtonWasPressed();
  playfield->shiftLevelDownButtonWasPressed();
  EXPECT_EQ(playfield->blockAt(-3, 13)->blockType(), BlockType::square) << "row 0 of the set wraps to the top";
  // Five presses undo the shifts down and fourteen more make a full turn; the offset is kept as
  // 14, not reduced to 0.
  for (int i = 0; i < 14 + 5; ++i) playfield->shiftLevelUpButtonWasPressed();
  EXPECT_EQ(playfield->userRowOffset, 14);
  EXPECT_EQ(playfield->blockAt(-3, 4)->blockType(), BlockType::square) << "a whole board height brings it back";

  playfield->previewLevel("twenty");
  EXPECT_EQ(playfield->levelRowOffset, 0);
  for (int row = 0; row < 14; ++row) EXPECT_NE(playfield->rowMetaAtIndex(row), nullptr) << row;
}

TEST_F(LevelEditorPlayfieldTest, ThePaintedAreaIsBoundedByTheLowestAndHighestRowsWithTiles) {
  playfield->generateGrid();
  // With no rows loaded the area is the whole grid.
  EXPECT_EQ(playfield->firstActive(), playfield->activeBlocks.front().get());
  EXPECT_EQ(playfield->lastActive(), playfield->activeBlocks.back().get());
  editor->loadLevelSet("five");
  playfield->refreshRows(false);
  // The working set places five rows in slots 5 to 9, one higher than the preview does.
  EXPECT_EQ(playfield->firstActive(), playfield->blockAt(-3, 5));
  EXPECT_EQ(playfield->lastActive(), playfield->blockAt(3, 9));
  EXPECT_TRUE(playfield->hasProceduralContent());
  editor->clearLoadedLevel();
  editor->convertRowToSpecific(3);
  EXPECT_FALSE(playfield->hasProceduralContent());
}

}  // namespace
}  // namespace carom
