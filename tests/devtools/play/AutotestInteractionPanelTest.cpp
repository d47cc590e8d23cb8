/*
 * Checks the points that AutotestInteractionPanel gives a block, using a table of model blocks and
 * no running game.
 */
#include <gtest/gtest.h>

#include "devtools/play/AutotestInteractionPanel.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

TEST(AutotestInteractionPanelTest, TheMalletValuesBlocksByHitPointsKindAndRow) {
  struct Case {
    const char* name;
    BlockType type;
    BlockType secondary;
    int hitPoints;
    int row;
    int points;
  };
  // With 4 hit points in every case, the result shows the factor: 2 for ooze, armoured and moving
  // blocks, 3 for bomb and knock, 5 in row seven but not in row six, and 10 for a polymorph
  // holding balls. A knock holding balls drops back to its plain hit points.
  const Case cases[] = {
      {"plain", BlockType::square, BlockType::none, 4, 3, 4},
      {"ooze", BlockType::ooze, BlockType::none, 4, 3, 8},
      {"armoured", BlockType::armouredAngle, BlockType::none, 4, 3, 8},
      {"moving", BlockType::iceLeftRight, BlockType::none, 4, 3, 8},
      {"bomb", BlockType::bombSquare, BlockType::none, 4, 3, 12},
      {"polymorph holding balls", BlockType::polymorph, BlockType::ballCrate, 4, 3, 40},
      {"knock holding balls", BlockType::knock, BlockType::ballCrate, 4, 3, 4},
      {"knock", BlockType::knock, BlockType::square, 4, 3, 12},
      {"row six", BlockType::square, BlockType::none, 4, 6, 4},
      {"row seven", BlockType::square, BlockType::none, 4, 7, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ModelBlock block;
    block.type = c.type;
    block.secondary = c.secondary;
    block.hitPoints = c.hitPoints;
    block.rowInPlayfield = c.row;
    EXPECT_EQ(AutotestInteractionPanel::pointsForBlock(&block), c.points);
  }
  // A null block is worth 0 points, so it need not be sorted out before the call.
  EXPECT_EQ(AutotestInteractionPanel::pointsForBlock(nullptr), 0);
}

}  // namespace
}  // namespace carom
