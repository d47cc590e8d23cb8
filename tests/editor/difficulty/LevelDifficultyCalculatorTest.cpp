/*
 * Checks the difficulty scores that LevelDifficultyCalculator derives from a level and from the
 * rows a board has built for it. The fixture loads the row tables, attaches a calculator to the
 * board, and each test makes a level from a command line. The start-balls score is static and
 * needs only that level, while the row, density and block scores read the board, so build() has to
 * run before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "editor/difficulty/LevelDifficultyCalculator.h"
#include "engine/commands/Command.h"
#include "levels/catalogue/LevelMeta.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

// Rows of crates and gems only, beside the fixture's sets.
constexpr std::string_view kFreeRows =
    "_dbc\tcnt_full\t0\t0\t0\t0\t0\t0\t100\n"
    "_dbsv1\tbs_free\tgem\t10\tgiftCrate\t10\tballCrate\t10\n"
    "_dlr\tfree\t0\tcnt_full\tpos_any\tbs_free\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tfree\t9\tcnt_full\tpos_any\tbs_free\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n";

class LevelDifficultyCalculatorTest : public testing::EditorTest {
 protected:
  LevelDifficultyCalculatorTest() {
    board->blockPool.bootstrap({std::make_shared<testing::ModelBlockTemplate>()});
    // The fixture's rows and the extra crate rows go in as one text, so a level can name sets from
    // both.
    board->blockRowControl.bootstrap(std::string(testing::kEditorRows) + std::string(kFreeRows));
    calculator = GameObject::create("Calculator")->addComponent<LevelDifficultyCalculator>();
    calculator->factory = Ref<ProceduralLevelFactory>(board);
  }

  // Level 9 with its rows for the third star, extra block points, balls and sets.
  static LevelMeta level(int rows, int hpOffset, int balls, const std::string& sets) {
    // An empty sets argument leaves out the tab as well as the field, which gives a level with no
    // sets rather than one set with an empty name.
    return LevelMeta(Command("_dlv3\t9\tmain\tclearall\t70\t140\t" + std::to_string(rows) + "\t160\t0\t0\t0\t0\t" +
                                 std::to_string(balls) + "\t2\t1\t" + std::to_string(hpOffset) + "\t0\tdefault" +
                                 (sets.empty() ? "" : "\t" + sets),
                             true, true, false),
                     3);
  }

  void build(const LevelMeta& theLevel) {
    board->resetLevel(theLevel);
    // The fixed seed makes each run draw the same blocks, so scores that depend on the draw
    // repeat.
    board->buildAllRows(std::uint64_t{20261228});
  }

  LevelDifficultyCalculator* calculator = nullptr;
};

TEST_F(LevelDifficultyCalculatorTest, StartBallsAgainstBlockHealthIsClampedIntoTheScale) {
  struct Case {
    int hpOffset, balls;
    float score;
  };
  // These values fit (points + 1 - balls) * 0.25 + 2, held to 0..5: 10 points and 12 balls give -1
  // * 0.25 + 2 = 1.75, 20 points and 1 ball give 7, cut to 5, and 20 balls with no points give
  // -2.75, raised to 0.
  for (const Case& c : {Case{10, 12, 1.75f}, Case{0, 3, 1.5f}, Case{20, 1, 5.0f}, Case{0, 20, 0.0f}}) {
    EXPECT_FLOAT_EQ(LevelDifficultyCalculator::GetStartWumbleBallsVsBlockHealth(level(10, c.hpOffset, c.balls, "five")),
                    c.score)
        << c.hpOffset << " points, " << c.balls << " balls";
  }
}

TEST_F(LevelDifficultyCalculatorTest, RowScoresFollowTheRowsToComeAndALevelWithoutRowsScoresZero) {
  build(level(15, 0, 3, "twenty"));
  ASSERT_EQ(board->rowsToCome(), 15);
  EXPECT_FLOAT_EQ(calculator->GetTotalRows(), 2.5f);
  const float density = calculator->GetRowBlockDensity();
  EXPECT_FLOAT_EQ(density, 2.0f / 7.0f * 5.0f) << "two squares in every row";
  EXPECT_FLOAT_EQ(calculator->GetAverageBlockDifficulty(), 1.0f);
  EXPECT_FLOAT_EQ(calculator->GetEndWumbleBallsVsBlockHealth(level(15, 0, 3, "twenty")), 5.0f);

  // One "twenty" has too few rows for 40, so the entry names it twice. In proportion to the 2.5
  // for 15 rows the score would be 6.67; 5 is the top of the scale.
  build(level(40, 0, 3, "twenty,twenty"));
  EXPECT_FLOAT_EQ(calculator->GetTotalRows(), 5.0f) << board->rowsToCome() << " rows";

  build(level(10, 0, 3, ""));
  ASSERT_EQ(board->rowsToCome(), 0);
  // With no rows an average would divide zero by zero, and a NaN would fail this comparison.
  for (const float score :
       {calculator->GetTotalRows(), calculator->GetRowBlockDensity(), calculator->GetAverageBlockDifficulty()}) {
    EXPECT_EQ(score, 0.0f);
  }
  const std::string line = LevelDifficultyCalculator::DifficultyValues{9}.toString();
  EXPECT_EQ(line, "9\t0.00\t0.20\t0.00\t0.20\t0.00\t0.20\t0.00\t0.20\t0.00\t0.20\t0.00");
}

TEST_F(LevelDifficultyCalculatorTest, CratesAndGemsWeighNothingAndBallCratesAddBalls) {
  const LevelMeta free = level(10, 4, 3, "free");
  build(free);
  ASSERT_FALSE(board->allBlocksToCome().empty());
  EXPECT_EQ(calculator->GetAverageBlockDifficulty(), 0.0f);
  int crates = 0;
  for (const PooledBlock* block : board->allBlocksToCome()) crates += block->currentType() == BlockType::ballCrate;
  // Without a crate on the board the expected score below would not show that crates add balls.
  ASSERT_GT(crates, 0);
  // With two crates, for example, this is (14 - 5) * 0.25 + 2 = 4.25.
  const float expected = std::clamp((4.0f + 10.0f - (3.0f + static_cast<float>(crates))) * 0.25f + 2.0f, 0.0f, 5.0f);
  EXPECT_FLOAT_EQ(calculator->GetEndWumbleBallsVsBlockHealth(free), expected);

  EXPECT_FLOAT_EQ(*LevelDifficultyCalculator::blockDifficulty(BlockType::rotating), 3.12f);
  EXPECT_FALSE(LevelDifficultyCalculator::blockDifficulty(BlockType::painting));
}

}  // namespace
}  // namespace carom
