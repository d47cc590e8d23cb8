/*
 * Checks a single editor cell: what setTile stores for a main kind, an inner kind and a treasure,
 * how repeating a kind turns it, which icons show, and how a cell is named. Cells come from the
 * fixture's cell(), which instantiates the cell template and attaches the icon controllers before
 * a tile is set. The turning results rest on the fixture's tileset, where angle has art at 0, 90
 * and 180 and square at 0 only. The procedural test also reads the controller's list of block
 * sets, to which each procedural cell adds one.
 */
#include <gtest/gtest.h>

#include "editor/cells/LevelEditorBlockIconController.h"
#include "levels/rows/BlockSetMeta.h"
#include "platform/core/Transform.h"
#include "tests/editor/EditorFixture.h"

namespace carom {
namespace {

using LevelEditorBlockPlaceTest = testing::EditorTest;

TEST_F(LevelEditorBlockPlaceTest, APineappleInAJellyOrHermitIsItsInnerBlock) {
  LevelEditorBlockPlace* place = cell();
  ASSERT_NE(place, nullptr);
  place->setTile(BlockType::jelly, BlockType::none, BlockTreasureType::pineapple, true);
  EXPECT_EQ(place->blockType(), BlockType::jelly);
  EXPECT_EQ(place->blockTypeSecondary(), BlockType::pineapple);
  EXPECT_EQ(place->treasureType(), BlockTreasureType::none);

  // A square holds nothing inside, so the same arguments leave the pineapple as a treasure. The
  // call also has to clear the inner pineapple left by the jelly.
  place->setTile(BlockType::square, BlockType::none, BlockTreasureType::pineapple, true);
  EXPECT_EQ(place->treasureType(), BlockTreasureType::pineapple);
  EXPECT_EQ(place->blockTypeSecondary(), BlockType::none);
}

TEST_F(LevelEditorBlockPlaceTest, SettingATurningKindAgainTurnsItToTheNextAngleWithArt) {
  LevelEditorBlockPlace* place = cell();
  // The first set brings a new kind and starts at 0; only the repeats turn it, through 90 and 180
  // and then past 270 back to 0.
  place->setTile(BlockType::angle, BlockType::none, BlockTreasureType::none, true);
  EXPECT_EQ(place->currentAngle(), 0.0f);
  place->setTile(BlockType::angle, BlockType::none, BlockTreasureType::none, true);
  EXPECT_EQ(place->currentAngle(), 90.0f);
  place->setTile(BlockType::angle, BlockType::none, BlockTreasureType::none, true);
  EXPECT_EQ(place->currentAngle(), 180.0f);
  place->setTile(BlockType::angle, BlockType::none, BlockTreasureType::none, true);
  EXPECT_EQ(place->currentAngle(), 0.0f) << "270 has no art";
  // Without rotation stepping the tile is set again and keeps its angle.
  place->moveToNextRotation();
  // The step from 0 to 90 came from moveToNextRotation; a true here would turn the tile once more,
  // to 180.
  place->setTile(BlockType::angle, BlockType::none, BlockTreasureType::none, false);
  EXPECT_EQ(place->currentAngle(), 90.0f);

  // An angle without art is refused outright: the cell keeps its 90 and the log names the kind and
  // the angle.
  place->setAngle(false, 270.0f, false);
  EXPECT_EQ(place->currentAngle(), 90.0f);
  EXPECT_TRUE(
      test.log().contains("[LevelEditorBlockPlace] Block Type angle does not have an SVG set for rotation: 270"));
  place->setTile(BlockType::square, BlockType::none, BlockTreasureType::none, true);
  place->setAngle(false, 90.0f, false);
  EXPECT_EQ(place->currentAngle(), 0.0f) << "a kind that does not turn stands at 0";
}

TEST_F(LevelEditorBlockPlaceTest, ASecondaryShowsSmallerInsideAHolder) {
  LevelEditorBlockPlace* place = cell();
  const auto overlayScale = [place] { return place->iconOverlay->transform()->localScale().x; };
  place->setTile(BlockType::jelly, BlockType::square, BlockTreasureType::none, true);
  EXPECT_TRUE(place->iconOverlay->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(overlayScale(), 0.75f);
  // A square is no holder, so its secondary is drawn over it at full size instead of the 0.75 used
  // inside a jelly.
  place->setTile(BlockType::square, BlockType::diamond, BlockTreasureType::none, true);
  EXPECT_FLOAT_EQ(overlayScale(), 1.0f);
  place->setTile(BlockType::square, BlockType::none, BlockTreasureType::none, true);
  EXPECT_FALSE(place->iconOverlay->gameObject()->activeSelf());
}

TEST_F(LevelEditorBlockPlaceTest, ACopiedProceduralBrushGivesTheCellASetOfItsOwn) {
  LevelEditorBlockPlace* brush = cell();
  LevelEditorBlockPlace* place = cell();
  brush->setProcedural(true);
  ASSERT_NE(brush->proceduralBlockSet, nullptr);
  // The usual text form of such an id is 32 hex digits and 4 hyphens, 36 characters.
  EXPECT_EQ(brush->proceduralBlockSet->itemID.size(), 36u) << "a globally unique id";
  EXPECT_EQ(brush->proceduralBlockSet->weightForType("square"), 100);
  EXPECT_EQ(brush->description(), "procedural");

  // The copy needs a set with a new id: with a shared one, changing the weights of one cell would
  // change the other's too.
  place->setTile(*brush);
  ASSERT_NE(place->proceduralBlockSet, nullptr);
  EXPECT_NE(place->proceduralBlockSet, brush->proceduralBlockSet);
  EXPECT_NE(place->proceduralBlockSet->itemID, brush->proceduralBlockSet->itemID);
  EXPECT_EQ(editor->specificRowProceduralBlockSets.size(), 2u);
  EXPECT_TRUE(place->detailsButton.get() == nullptr || place->detailsButton->activeSelf());

  // Resetting also takes the cell's set off the controller's list, so 2 becomes 1 and the brush's
  // set remains.
  place->resetTile();
  EXPECT_EQ(place->proceduralBlockSet, nullptr);
  EXPECT_EQ(editor->specificRowProceduralBlockSets.size(), 1u);
  EXPECT_EQ(place->description(), "delete tile");
}

TEST_F(LevelEditorBlockPlaceTest, IconIndexesWrapAndANegativeIndexShowsTheFirst) {
  LevelEditorBlockPlace* place = cell();
  const LevelEditorBlockIconController& layer = *place->iconBase;
  // With a single icon, index 1 would wrap to the first and the last comparison of kinds could not
  // hold.
  ASSERT_GT(layer.iconCount(), 1u);
  place->setTileAtIndex(1);
  const BlockType second = place->blockType();
  // An index equal to the count is one past the end and wraps to 0, while -4 does not count back
  // from the end but gives the first icon.
  place->setTileAtIndex(static_cast<int>(layer.iconCount()));
  EXPECT_EQ(place->blockType(), layer.blocks[0].block);
  place->setTileAtIndex(-4);
  EXPECT_EQ(place->blockType(), layer.blocks[0].block);
  EXPECT_NE(second, layer.blocks[0].block);

  // Crates and the pineapple lead the plain kinds; treasures have icons of their own.
  const std::vector<BlockType> regular = layer.regularBlockTypes();
  EXPECT_EQ(regular[0], BlockType::ballCrate);
  EXPECT_EQ(regular[2], BlockType::pineapple);
  ASSERT_NE(layer.blockWithTreasureType(BlockTreasureType::gem), nullptr);
  EXPECT_EQ(layer.blockWithTreasureType(BlockTreasureType::score_x2), nullptr);
}

TEST_F(LevelEditorBlockPlaceTest, ACellIsNamedByItsColumnAndRow) {
  LevelEditorBlockPlace* place = cell();
  place->setPosition(-2, 5);
  EXPECT_EQ(place->gameObject()->name(), "BLOCK_(-2)_5");
  // The shift is relative: row 5 and -1 give 4, the column stays, and the name is made anew.
  place->shiftRow(-1);
  EXPECT_EQ(place->gameObject()->name(), "BLOCK_(-2)_4");
}

}  // namespace
}  // namespace carom
