/*
 * Checks how a row gets its blocks and their hit points. The hit point rule is a static function
 * and is tested from a table. The other tests call buildRowMeta repeatedly on the fixture's one
 * factory, which carries fractions of balls and extra blocks, and the blob gap, from row to row.
 * The order of the calls therefore decides each result, and the opening row, built with true,
 * counts as the first.
 */
#include <gtest/gtest.h>

#include "engine/commands/Command.h"
#include "tests/levels/board/BoardFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom {
namespace {

using testing::BoardTest;

// Factors left at 1 change nothing, so each case spells out only those up to the one its kind
// reads.
LevelRowMeta factors(float regular, float hard = 1, float veryHard = 1, float blob = 1) {
  LevelRowMeta row;
  row.regularHPFactor = regular;
  row.hardHPFactor = hard;
  row.vhardHPFactor = veryHard;
  row.blobHPFactor = blob;
  return row;
}

PlayerDifficultyMeta difficulty(std::string_view level, float ballDrop, float hpAdjust, float extraBlocks) {
  // The numbers pass through text with six decimals, so 1.2f is read back from "1.200000".
  const std::string line = "definePlayerDifficulty\t" + std::string(level) + "\t" + std::to_string(ballDrop) + "\t" +
                           std::to_string(hpAdjust) + "\t" + std::to_string(extraBlocks);
  return PlayerDifficultyMeta(Command(line, true, true, false));
}

TEST(HitPointRuleTest, GrowsWithTheRowAndRoundsHalvesToEven) {
  const PlayerDifficultyMeta hard = difficulty("hard", 1, 1.2f, 0);
  const PlayerDifficultyMeta normal = difficulty("normal", 1, 3.0f, 0);
  struct Case {
    std::int32_t rowCount, offset;
    BlockType type;
    LevelRowMeta row;
    const PlayerDifficultyMeta* difficulty;
    std::int32_t expected;
  };
  // An offset of 2 lifts row 8 to 10. An adjustment of 1.2 turns 10 into 12, while the 3.0 on
  // "normal" is ignored. Hard, very hard and ooze blocks read their own factors: 4 x 2.5 = 10, 4 x
  // 3 = 12, 4 x 0.5 = 2. Sand, crates and gems stay at 1 and unbreakable at 999 whatever the
  // factor, and a factor of 0 still leaves 1.
  const Case cases[] = {
      {1, 0, BlockType::square, factors(1), nullptr, 1},
      {2, 0, BlockType::square, factors(1), nullptr, 2},
      {10, 0, BlockType::angle, factors(1), nullptr, 10},
      {3, 0, BlockType::square, factors(1.5f), nullptr, 4},  // 4.5
      {5, 0, BlockType::square, factors(1.5f), nullptr, 8},  // 7.5
      {8, 2, BlockType::square, factors(1), nullptr, 10},
      {10, 0, BlockType::square, factors(1), &hard, 12},
      {10, 0, BlockType::square, factors(1), &normal, 10},
      {4, 0, BlockType::squareHard, factors(1, 2.5f), nullptr, 10},
      {4, 0, BlockType::squareVeryHard, factors(1, 1, 3), nullptr, 12},
      {4, 0, BlockType::ooze, factors(1, 1, 1, 0.5f), nullptr, 2},
      {9, 0, BlockType::sand, factors(5), nullptr, 1},
      {9, 0, BlockType::unbreakable, factors(5), nullptr, 999},
      {9, 0, BlockType::ballCrate, factors(5), nullptr, 1},
      {9, 0, BlockType::gem, factors(5), nullptr, 1},
      {9, 0, BlockType::square, factors(0), nullptr, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProceduralLevelFactory::hitPointsForBlock(c.rowCount, c.offset, c.type, c.row, c.difficulty), c.expected)
        << BlockKinds::memberName(c.type) << " row " << c.rowCount;
  }
}

class RowCompositionTest : public BoardTest {
 protected:
  std::shared_ptr<LevelRowMeta> row(std::string_view set) { return factory.blockRowControl.levelRowFor(set, 0); }

  static int crates(const std::vector<BlockMeta>& metas) {
    int found = 0;
    for (const BlockMeta& meta : metas) {
      if (meta.blockType == BlockType::ballCrate) {
        // A failed expectation here doesn't stop the count.
        EXPECT_EQ(meta.treasure, BlockTreasureType::ball_standard);
        ++found;
      }
    }
    return found;
  }
};

TEST_F(RowCompositionTest, HalfABallPerRowGivesEveryOtherDrawnRowACrate) {
  carom::testing::SeedGuard seed(5);
  auto drawn = row("drawn");
  // The opening row leaves 0.5 in the counter. Row 2 reaches 1.0 and spends it on a crate, row 3
  // is back at 0.5, and so crates land on the even rows.
  drawn->ballCounter = 0.5f;
  factory.buildRowMeta(*drawn, true);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(crates(factory.buildRowMeta(*drawn, false)), i % 2 == 0 ? 1 : 0) << i;

  // A hand-made row adds to the counter but never takes the crate; the next drawn row does.
  auto squares = row("squares");
  squares->ballCounter = 0.5f;
  // Worked through: 0.5 after this row, 1.0 after the hand-made one, then 1.5, of which one crate
  // takes 1 and leaves 0.5.
  EXPECT_EQ(crates(factory.buildRowMeta(*drawn, true)), 0);
  EXPECT_EQ(crates(factory.buildRowMeta(*squares, false)), 0);
  EXPECT_EQ(crates(factory.buildRowMeta(*drawn, false)), 1);
  EXPECT_FLOAT_EQ(factory.ballCounter, 0.5f);
}

TEST_F(RowCompositionTest, AQuarterExtraBlockAddsOneBlockEveryFourthRowUpToSeven) {
  carom::testing::SeedGuard seed(6);
  // The opening row brings the sum to 0.25, so the third row after it reaches 1.0 and gets the
  // extra block, and the seventh does so again.
  factory.difficultyMeta = difficulty("normal", 1, 1, 0.25f);
  auto drawn = row("drawn");
  std::vector<std::size_t> sizes;
  factory.buildRowMeta(*drawn, true);
  for (int i = 0; i < 7; ++i) sizes.push_back(factory.buildRowMeta(*drawn, false).size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 3, 2, 2, 2, 3}));

  drawn->countID = "cnt_seven";
  factory.buildRowMeta(*drawn, true);
  // Four rows at a quarter each must include one where an extra block falls due, so a steady 7
  // shows the cap at work.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(factory.buildRowMeta(*drawn, false).size(), 7u);
}

TEST_F(RowCompositionTest, BlobSpacingHoldsBlobsBackAfterABlobRow) {
  carom::testing::SeedGuard seed(7);
  auto blobs = row("drawn");
  blobs->blockSetID = "bs_blob";
  blobs->blobSpacing = 3;
  factory.buildRowMeta(*blobs, true);
  // The opening row may itself have held a blob. Clearing the counter lets the next row have one
  // at once.
  factory.resetBlobCounter();
  std::vector<bool> hadBlob;
  for (int i = 0; i < 5; ++i) {
    bool blob = false;
    for (const BlockMeta& meta : factory.buildRowMeta(*blobs, false)) blob |= meta.blockType == BlockType::blobGreen;
    hadBlob.push_back(blob);
  }
  // Spacing is counted from blob row to blob row: with 3, rows 0 and 3 have blobs and the two
  // between have none.
  EXPECT_EQ(hadBlob, (std::vector<bool>{true, false, false, true, false}));
}

}  // namespace
}  // namespace carom
