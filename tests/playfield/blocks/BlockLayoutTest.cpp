/*
 * Checks where blocks rest on the playfield grid and how advances, the jump onto the character and
 * a retreat move them. Columns lie 2.55 units apart around x = 0, and row 0 rests at y = 10.2 with
 * later rows 2.55 lower apiece. A move is prepared first, then advance places the block at a share
 * from 0 to 1 of its path, and the row number is updated when the move finishes. Some tests call
 * these steps by hand, others let BlockRowMotion or the game's frames drive them. The last test
 * renders a row and reads its pixels.
 */
#include <gtest/gtest.h>

#include "platform/capture/FrameCapture.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "playfield/blocks/BlockRowMotion.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"

namespace carom::test {
namespace {

class BlockLayoutTest : public ::testing::Test {
 protected:
  // Writes the row straight into the layout, so a test can start a block deep in the playfield
  // without advancing it there.
  BlockLayout* placed(BlockType type, int column, int row) {
    BlockLayout* layout = makeBlock(type)->layout();
    layout->appearAtColumn(column, false, false);
    layout->rowInPlayfield = row;
    return layout;
  }
  TestGame game;
  // Initialised from game, so it has to stay declared after it.
  PhysicsSystem& physics = game.game().addSystem<PhysicsSystem>();
  RecordingBlockWorld world;
};

TEST_F(BlockLayoutTest, ACellRestsAtItsColumnAndRow) {
  struct Case {
    int column, row;
    float x, y;
  };
  // Column 3, row 2 gives x = 3 * 2.55 = 7.65 and y = 10.2 - 2 * 2.55 = 5.1; negative columns
  // mirror to the left.
  for (const Case& c : {Case{0, 0, 0.0f, 10.2f}, Case{3, 2, 7.65f, 5.1f}, Case{-3, 1, -7.65f, 7.65f}}) {
    BlockLayout* layout = placed(BlockType::square, c.column, c.row);
    layout->prepareAdvance();
    EXPECT_NEAR(layout->transform()->position().x, c.x, 1e-4f);
    EXPECT_NEAR(layout->transform()->position().y, c.y, 1e-4f);
    layout->advance(1.0f);
    EXPECT_NEAR(layout->transform()->position().y, c.y - 2.55f, 1e-4f);
  }
}

TEST_F(BlockLayoutTest, AnAdvanceTakesItsTimeAndMovesEveryBlockOneRow) {
  struct Case {
    BlockType lowest;
    int lowestRow;
    float seconds;
  };
  // The slow 0.65 seconds needs both a solid block and row 7: a square in row 5 and a gift crate
  // in row 7 keep the usual 0.35.
  const Case cases[] = {{BlockType::square, 5, 0.35f}, {BlockType::giftCrate, 7, 0.35f}, {BlockType::square, 7, 0.65f}};
  for (const Case& c : cases) {
    BlockLayout* top = placed(BlockType::square, 0, 0);
    BlockLayout* low = placed(c.lowest, 1, c.lowestRow);
    auto* motion = GameObject::create("rows")->addComponent<BlockRowMotion>();
    bool done = false;
    const float start = Time::time();
    motion->move({top, low}, 1, [&] { done = true; });
    ASSERT_TRUE(game.stepUntil([&] { return done; }, 120));
    // The move ends on a whole frame, so up to two and a half frames of 1/60 second are allowed
    // either way.
    EXPECT_NEAR(Time::time() - start, c.seconds, 2.5f / 60.0f) << c.lowestRow;
    // Rows must already be updated when the completion callback has run, since nothing is stepped
    // in between.
    EXPECT_EQ(top->rowInPlayfield, 1);
    EXPECT_EQ(low->rowInPlayfield, c.lowestRow + 1);
    EXPECT_NEAR(top->transform()->position().y, 7.65f, 1e-4f);
  }
}

TEST_F(BlockLayoutTest, ASolidBlockInTheLastRowSlowsTheAdvanceAndJumpsOntoTheCharacter) {
  BlockLayout* last = placed(BlockType::square, -2, 7);
  EXPECT_FLOAT_EQ(BlockRowMotion::advanceTimeFor({last}), BlockRowMotion::finalRowAdvanceTime);
  // A gem in the same row 7 does not slow the advance, so the row alone does not decide it.
  EXPECT_FLOAT_EQ(BlockRowMotion::advanceTimeFor({placed(BlockType::gem, 0, 7)}), BlockRowMotion::rowAdvanceTime);

  last->prepareAdvance();
  EXPECT_TRUE(last->advancingOnPlayer);
  int impacts = 0;
  int shakes = 0;
  NotificationServer::instance().addObserver(last->gameObject(), "ShakeShake",
                                             NotificationServer::SimpleAction([&] { ++shakes; }));
  last->advanceOntoPlayer(0.5f, [&] { ++impacts; });
  // Sixty frames outlast the half-second jump, so a repeated impact or shake would be counted too.
  game.step(60);
  EXPECT_EQ(impacts, 1);
  EXPECT_EQ(shakes, 1);
  // The block starts at column -2, x = -5.1, and lands within 0.15 of x = 1.5. Its height is one
  // unit below where row 8 would rest: 10.2 - 20.4 - 1 = -11.2.
  EXPECT_NEAR(last->transform()->position().x, 1.5f, 0.151f);
  EXPECT_NEAR(last->transform()->position().y, 10.2f - 8 * 2.55f - 1.0f, 1e-3f);
}

TEST_F(BlockLayoutTest, AnAnchorWithRoomBelowMovesTwoRowsOnceABallWasThrown) {
  struct Launches : RecordingBlockWorld {
    int ballsLaunchedThisLevel() const override { return launched; }
    int launched = 0;
  } launches;
  // Built after the launches world, which was itself installed after the fixture's world, so
  // launched is the count the anchor asks for.
  BlockLayout* anchor = placed(BlockType::anchor, 0, 2);
  anchor->hasAdvancedOnce = true;
  EXPECT_FALSE(anchor->isAbleToAdvanceFaster());
  launches.launched = 1;
  EXPECT_TRUE(anchor->isAbleToAdvanceFaster());
  // Two rows on from row 6 would be row 8, past the last row 7, so the anchor falls back to the
  // normal pace.
  anchor->rowInPlayfield = 6;
  EXPECT_FALSE(anchor->isAbleToAdvanceFaster());
}

// A director that has seen the level's first ball, or not.
struct LaunchCount : RecordingBlockWorld {
  int ballsLaunchedThisLevel() const override { return launched; }
  int launched = 0;
};

TEST_F(BlockLayoutTest, AnAnchorMovesTwoRowsOnItsOwnCurveOnlyIntoAnEmptyCell) {
  LaunchCount launches;
  // Eases in and out, so a quarter of the way it has covered less than a quarter.
  const AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  struct Case {
    int launched, row;
    bool blockBelow;
    int rows;
  };
  // Two rows need a thrown ball, room below and an empty next cell. The later cases take away one
  // condition apiece, and the anchor then moves a single row.
  const Case cases[] = {{1, 2, false, 2}, {0, 2, false, 1}, {1, 6, false, 1}, {1, 2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "launched " << c.launched << ", row " << c.row << ", below " << c.blockBelow);
    launches.launched = c.launched;
    GameObject* below = nullptr;
    if (c.blockBelow) below = makeBlock(BlockType::square, BlockGeometry::cellPosition(0, c.row + 1))->gameObject();
    BlockLayout* anchor = placed(BlockType::anchor, 0, c.row);
    anchor->transform()->setPosition(BlockGeometry::cellPosition(0, c.row));
    anchor->hasAdvancedOnce = true;
    game.step();
    anchor->doubleAdvanceRowCurve = eased;
    anchor->prepareAdvance();
    const float startY = BlockGeometry::cellPosition(0, c.row).y;
    const float endY = startY - static_cast<float>(c.rows) * BlockGeometry::kSpacing;
    // A double move follows the anchor's own curve, while a single one is linear: at 0.25 it has
    // covered 0.25 * 2.55 = 0.6375 units.
    const float share = c.rows == 2 ? eased.evaluate(0.25f) : 0.25f;
    anchor->advance(0.25f);
    EXPECT_NEAR(anchor->transform()->position().y, startY + (endY - startY) * share, 1e-4f);
    anchor->advance(1.0f);
    EXPECT_NEAR(anchor->transform()->position().y, endY, 1e-4f);
    // The argument stays 1 even for a double move; the anchor itself must add the second row, or
    // its row number would fall behind its position.
    anchor->finishAdvancePart1(1);
    EXPECT_EQ(anchor->rowInPlayfield, c.row + c.rows);
    // A leftover block could fill the cell below the next case's anchor and change how far it
    // moves.
    destroyImmediate(anchor->gameObject());
    if (below != nullptr) destroyImmediate(below);
  }
}

TEST_F(BlockLayoutTest, ASlidingBlockAnswersItsPlacementColumnUntilTheFirstBallThenTheColumnItIsIn) {
  LaunchCount launches;
  BlockLayout* ice = placed(BlockType::iceLeftRight, 1, 3);
  ice->prepareAdvance();
  // Puts the block in column -2 while its placement column is still 1, so the two possible answers
  // differ: 1 before the first ball, -2 after it.
  ice->transform()->setPosition(BlockGeometry::cellPosition(-2, 4));
  EXPECT_EQ(ice->liveColumn(), 1);
  launches.launched = 1;
  EXPECT_EQ(ice->liveColumn(), -2);
}

TEST_F(BlockLayoutTest, ARetreatBringsABlockThatJumpedOntoTheCharacterBackToItsColumn) {
  BlockLayout* last = placed(BlockType::square, -3, 7);
  last->prepareAdvance();
  last->advanceOntoPlayer(0.3f, {});
  game.step(40);
  ASSERT_GT(last->transform()->position().x, 0.0f) << "it landed by the character";
  // Sets x back to column -3 straight away and clears the jump flag, so the following advance only
  // has to lift the block from row 7 to rest in row 6.
  last->prepareRetreat();
  EXPECT_FALSE(last->advancingOnPlayer);
  EXPECT_NEAR(last->transform()->position().x, BlockGeometry::cellPosition(-3, 0).x, 1e-4f);
  last->advance(1.0f);
  EXPECT_NEAR(last->transform()->position().y, BlockGeometry::cellPosition(-3, 6).y, 1e-4f);
}

TEST(BlockScreenshot, ARowOfBlocksShowsItsNumbers) {
  TestGame game;
  RecordingBlockWorld world;
  // 720 x 120 pixels seeing 18 x 3 units around the top row: 40 pixels a unit.
  auto& render =
      game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 720, .height = 120});
  GameObject* eye = GameObject::create("Main Camera");
  eye->setTag("MainCamera");
  eye->transform()->setPosition({0.0f, 10.2f, -10.0f});
  eye->addComponent<Camera>()->orthographicSize = 1.5f;
  const BlockType row[] = {BlockType::square,  BlockType::squareHard, BlockType::angle,         BlockType::bombSquare,
                           BlockType::diamond, BlockType::keyBlock,   BlockType::squareVeryHard};
  for (int column = -3; column <= 3; ++column) {
    BlockController* block = makeBlock(row[column + 3]);
    block->layout()->appearAtColumn(column, false, false);
    block->layout()->prepareAdvance();
    // Columns -3 to 3 show 10 to 70, so there are two figures on every block.
    block->setHitPoints(10 * (column + 4));
  }
  game.step(2);
  ASSERT_TRUE(render.saveCapture(game.dataFolder() / "block_row.png"));
  const PixelBuffer frame = render.capture();
  // Drops the lowest eight bits of a pixel, leaving its three colour channels as one 24-bit value.
  auto rgb = [&](int x, int y) { return frame.at(x, y) >> 8; };
  for (int column = -3; column <= 3; ++column) {
    // One column is 2.55 * 40 = 102 pixels wide, so column -3 is centred at 360 - 306 = 54.
    const int centreX = 360 + static_cast<int>(column * 2.55f * 40.0f);
    int white = 0;
    // Counts pure white pixels in a box of 60 by 24 around the block's centre; more than 30 of the
    // 1440 are taken as proof that figures were drawn.
    for (int x = centreX - 30; x < centreX + 30; ++x) {
      for (int y = 48; y < 72; ++y) white += rgb(x, y) == 0xFFFFFF;
    }
    EXPECT_GT(white, 30) << "the figures of column " << column;
    EXPECT_NE(rgb(centreX - 10, 95), 0x000000u) << "the body of column " << column;
  }
  EXPECT_EQ(rgb(360 + static_cast<int>(1.275f * 40.0f), 10), 0x000000u) << "the gap between two blocks";
}

}  // namespace
}  // namespace carom::test
