/*
 * Plays whole levels with a player who clears everything breakable on each turn, which gives an
 * upper bound on what a real player can do. The row tables are loaded into the factory, resetLevel
 * and buildAllRows fill the pool with blocks to come, and the breaker brings them onto the board
 * row by row and hands the broken ones back. The factory and pool are shared by all runs of a
 * test, so a level has to be reset and built again before each play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "levels/board/LevelObjective.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/files/Files.h"
#include "playfield/director/LevelScoring.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ModelBlock.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

using testing::ModelBlockTemplate;

struct BreakerRun {
  bool won = false;
  // Counts the turns finished without a result: a win on the first throw reports 0.
  int turns = 0;
  // As the director scores it: each turn's damage times the blocks that turn broke, plus the
  // great-shot bonus that a turn breaking every block earns.
  std::int64_t score = 0;
};

// An objective block, or a jelly or hermit holding one.
bool countsFor(const PooledBlock& block, BlockType objective) {
  // Without this check, a jelly or hermit whose secondary kind is none would count towards a level
  // that has no objective kind.
  if (objective == BlockType::none) return false;
  const BlockType kind = block.currentType();
  if (kind == objective) return true;
  return (kind == BlockType::jelly || kind == BlockType::hermit) && block.secondaryBlockType() == objective;
}

// Plays a built level the way the director moves its rows, with a player who breaks every block
// that can be broken on each throw. Any level this player loses, nobody can win.
class IdealBreaker {
 public:
  // Both arguments are kept by reference and must outlive the breaker.
  IdealBreaker(ProceduralLevelFactory& board, const LevelMeta& level) : board_(board), level_(level) {}

  BreakerRun play() {
    BreakerRun run;
    deploy(level_.startRowAdvance);
    // Enough turns for every row to come in and cross the playfield, plus two. The limit ends a
    // run that is neither won nor lost.
    const int turnLimit = LevelController::totalMovesForLevel(level_) + board_.rowsInPlayfield + 2;
    for (; run.turns < turnLimit; ++run.turns) {
      // Tested before the throw, so a solid block that has reached the last row loses the level
      // even though this turn would have broken it.
      if (playerReached()) return run;
      run.score += breakEverythingBreakable();
      if (objectiveMet()) {
        run.won = true;
        return run;
      }
      // A cleared screen brings in a few rows at once, as the director does.
      deploy(std::min(3, level_.startRowAdvance));
    }
    return run;
  }

 private:
  void deploy(int rows) {
    // Each row is presented and fully advanced before the next is presented.
    for (int i = 0; i < rows; ++i) {
      board_.presentRow(true);
      board_.prepareAdvance(1.0f);
      board_.finishAdvance(1);
    }
  }

  bool playerReached() const {
    return std::any_of(board_.allActiveBlocks().begin(), board_.allActiveBlocks().end(), [this](PooledBlock* block) {
      return BlockKinds::blockTypeIsSolid(block->currentType()) && block->rowInPlayfield >= board_.rowsInPlayfield;
    });
  }

  // The turn's score.
  std::int64_t breakEverythingBreakable() {
    // A copy, because returnToPool takes blocks off the board's own list while the loop is
    // running.
    const std::vector<PooledBlock*> onBoard = board_.allActiveBlocks();
    const BlockType objective = LevelObjective::blockType(level_.objectiveMode);
    std::int64_t damage = 0;
    int broken = 0;
    for (PooledBlock* block : onBoard) {
      // An unbreakable block stays on the board and moves on with the rows. Since it is solid, it
      // can end the run in playerReached.
      if (block->currentType() == BlockType::unbreakable) continue;
      // Kind, contents and hit points are all read before the block goes back to the pool.
      if (countsFor(*block, objective)) ++collected_;
      // Crates and gems are collected and removed as well, but being non-solid they add neither
      // damage nor to the multiplier.
      if (BlockKinds::blockTypeIsSolid(block->currentType())) {
        damage += std::max(0, block->currentHitPoints());
        ++broken;
      }
      board_.returnToPool(block, true);
    }
    brokenSoFar_ += broken;
    const LevelScoring rules(nullptr);
    // The total for the whole run is held against the minimum, not this turn's count. With 40
    // damage from 5 blocks a turn scores 40 x 5 = 200, and a bonus of 3 would make it 40 x 8 =
    // 320.
    const int bonus = brokenSoFar_ >= rules.greatShotMinBlocks ? rules.greatShotBonusMultiplier : 0;
    return damage * std::max(1, broken + bonus);
  }

  bool objectiveMet() const {
    // Reaching the count wins at once, whatever is left. Otherwise no solid block may remain
    // either on the board or still to come, so an empty screen halfway through is not a win.
    if (level_.objectiveMode != LevelObjectiveMode::clearAll && collected_ >= level_.objectiveCount) return true;
    const auto solid = [](const PooledBlock* block) { return BlockKinds::blockTypeIsSolid(block->currentType()); };
    return std::none_of(board_.allActiveBlocks().begin(), board_.allActiveBlocks().end(), solid) &&
           std::none_of(board_.allBlocksToCome().begin(), board_.allBlocksToCome().end(), solid);
  }

  ProceduralLevelFactory& board_;
  const LevelMeta& level_;
  // These totals are not reset by play, so one breaker serves one run.
  int collected_ = 0;
  int brokenSoFar_ = 0;
};

class ShippedLevelsPlayTest : public ::testing::Test {
 protected:
  ShippedLevelsPlayTest() { pool.bootstrap({std::make_shared<ModelBlockTemplate>()}); }

  void loadRows(std::string_view rows) { factory.blockRowControl.bootstrap(rows); }

  BreakerRun buildAndPlay(const LevelMeta& level, std::uint64_t seed) {
    factory.resetLevel(level);
    factory.buildAllRows(seed);
    return IdealBreaker(factory, level).play();
  }

  // Meaningful only between buildAllRows and the play, as deploying rows takes blocks out of this
  // list.
  int objectiveBlocksToCome(const LevelMeta& level) const {
    const BlockType objective = LevelObjective::blockType(level.objectiveMode);
    return static_cast<int>(std::count_if(pool.blocksToCome.begin(), pool.blocksToCome.end(),
                                          [&](PooledBlock* block) { return countsFor(*block, objective); }));
  }

  TestGame test;
  ProceduralBlockPool pool;
  // Built from pool, so it has to stay declared after it: members are initialised in declaration
  // order.
  ProceduralLevelFactory factory{pool};
};

TEST_F(ShippedLevelsPlayTest, EveryShippedLevelBuildsItsRowsAndObjectivesAndCanBeWonWithThreeStars) {
  loadRows(Files::readText(CAROM_ASSETS "/config/rows.txt").value_or(""));
  const std::vector<LevelMeta> levels = testing::shippedLevels();
  // Stops here if few or no levels were read, since the loop below would pass on an empty list.
  ASSERT_GE(levels.size(), 60u);
  for (const LevelMeta& level : levels) {
    // Fixed seeds make a failure repeatable, and the trace names the level and seed.
    for (const std::uint64_t seed : {1u, 20261226u, 777u, 4242u}) {
      SCOPED_TRACE("level " + level.itemID + " seed " + std::to_string(seed));
      // Spelled out instead of calling buildAndPlay, because the rows and objectives must be
      // counted after building and before playing.
      factory.resetLevel(level);
      factory.buildAllRows(seed);
      EXPECT_EQ(factory.rowsToCome(), LevelController::totalMovesForLevel(level));
      if (level.objectiveMode != LevelObjectiveMode::clearAll) {
        EXPECT_EQ(objectiveBlocksToCome(level), level.objectiveCount);
      }
      const BreakerRun run = IdealBreaker(factory, level).play();
      EXPECT_TRUE(run.won) << "lost after " << run.turns << " turns";
      EXPECT_GE(run.score, level.scoreNeededForStar(3)) << "three stars out of reach: " << run.score;
    }
  }
}

// The breaker is only worth its win if it loses where nobody can win.
TEST_F(ShippedLevelsPlayTest, TheBreakerLosesAClearAllLevelWithAnUnbreakableBlock) {
  loadRows(
      "_dbc\tcnt_two\t0\t100\t0\t0\t0\t0\t0\n"
      "_dbp\tpos_any\t10\t10\t10\t10\t10\t10\t10\n"
      "_dbsv1\tbs_square\tsquare\t10\n"
      "_dsr\tsr_wall\tnone\tsquare\tnone\tunbreakable\tnone\tsquare\tnone\n"
      "_dlr\tdrawn\t0\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
      "_dlr\twall\t0\tnone\tnone\tnone\tnone\t0\tsr_wall\t0\t0\t1\t1\t1\t1\n");
  LevelMeta level;
  level.itemID = level.levelID = "7";
  level.startRowAdvance = 2;
  level.rowAdvance = 1;
  level.setRowsToStar(3, 6);
  // The third of six rows is the wall, whose middle block can't be broken, so the board is never
  // free of solid blocks. The second run differs in that row alone, which ties the loss to it.
  level.levelSets = {"drawn,drawn,wall,drawn,drawn,drawn"};
  EXPECT_FALSE(buildAndPlay(level, 1).won);
  level.levelSets = {"drawn,drawn,drawn,drawn,drawn,drawn"};
  EXPECT_TRUE(buildAndPlay(level, 1).won);
}

}  // namespace
}  // namespace carom
