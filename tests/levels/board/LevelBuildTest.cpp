/*
 * Checks how a level's description becomes rows of waiting blocks. Resetting a level expands its
 * set names into entries, and building turns these into inactive blocks, fills mechanics that need
 * an inner block, and adjusts the number of objective blocks. The later tests build from the
 * shipped row configuration with a date as the seed, turn the board into text, and compare it with
 * another build or a stored file. They also check that the seeded generator is gone afterwards,
 * even when a build fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/commands/Command.h"
#include "levels/catalogue/LevelController.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/files/Files.h"
#include "tests/levels/board/BoardFixture.h"
#include "tests/support/board/ShippedLevel.h"

namespace carom {
namespace {

using testing::BoardTest;
using testing::model;

TEST_F(BoardTest, LevelSetEntriesBuildTheirRowsInOrderAndTheThirdStarCapsThem) {
  factory.resetLevel(level({"drawn,gems", "crates"}, 30));
  // A comma separates set names inside one entry, so two strings give three sets.
  ASSERT_EQ(factory.levelSetIDs.size(), 3u);
  EXPECT_EQ(factory.levelSetIDs[0].levelID, "drawn");
  EXPECT_EQ(factory.levelSetIDs[1].levelID, "gems");
  EXPECT_EQ(factory.levelSetIDs[2].levelID, "crates");
  factory.addLevelSet("unknown");
  // A name with no rows behind it is still added to the list.
  EXPECT_EQ(factory.levelSetIDs.size(), 4u);

  build(level(std::vector<std::string>(30, "drawn"), 25));
  // Thirty sets are offered, but the third star's value of 25 limits the rows.
  EXPECT_EQ(factory.rowsToCome(), 25);
  EXPECT_EQ(factory.rowTotalForSuccess(), 25);
  for (const PooledBlock* block : pool.blocksToCome) {
    EXPECT_FALSE(block->objectActive());
    // Hit points grow with the row, from 1 in row 0 to 25 in row 24.
    EXPECT_EQ(block->currentHitPoints(), block->rowIndex + 1);
  }
  EXPECT_TRUE(pool.activeBlocks.empty());
}

TEST_F(BoardTest, AGoldBallCellBuildsAGoldCrateWithOneHitPoint) {
  // The seven cells after the row's name stand for columns -3 to 3. The treasure is in the second
  // one, which gives column -2.
  factory.blockRowControl.bootstrap(
      "_dsr\tsr_gold\tnone\tt:ball_gold\tnone\tnone\tnone\tnone\tnone\n"
      "_dlr\tgold\t0\tnone\tnone\tnone\tnone\t0\tsr_gold\t0\t0\t4\t1\t1\t1\n");
  build(level({"gold", "gold", "gold"}, 3));
  ASSERT_EQ(pool.blocksToCome.size(), 3u);
  const PooledBlock* crate = pool.blocksToCome.back();
  EXPECT_EQ(crate->pooledType(), BlockType::goldBallCrate);
  EXPECT_EQ(crate->treasure(), BlockTreasureType::ball_gold);
  // Unlike the drawn rows above, a crate in a later row does not gain hit points.
  EXPECT_EQ(crate->currentHitPoints(), 1);
  EXPECT_EQ(crate->columnSpawnedIn, -2);
}

TEST_F(BoardTest, DelayedMechanicsTakeAnInnerBlockFromTheLevelButNeverTheObjective) {
  factory.blockRowControl.bootstrap(
      "_dsr\tsr_poly\tpolymorph\tnone\tnone\tnone\tnone\tnone\tnone\n"
      "_dlr\tpoly\t0\tnone\tnone\tnone\tnone\t0\tsr_poly\t0\t0\t1\t1\t1\t1\n");
  // The polymorph's content comes from kinds used elsewhere in the level. Squares and gems are
  // both there, but gems are the objective, so the square must be chosen.
  build(level({"drawngems", "poly"}, 2, LevelObjectiveMode::gems, 2));
  int polymorphs = 0;
  for (const PooledBlock* block : pool.blocksToCome) {
    if (block->pooledType() != BlockType::polymorph) continue;
    ++polymorphs;
    EXPECT_EQ(block->secondaryBlockType(), BlockType::square);
    EXPECT_EQ(block->treasure(), BlockTreasureType::none);
    EXPECT_EQ(block->rowIndex, 1);
  }
  EXPECT_EQ(polymorphs, 1);
  // Still the two objective gems: none was added or hidden inside the polymorph.
  EXPECT_EQ(countToCome(BlockType::gem, BlockTreasureType::gem), 2);
  EXPECT_EQ(factory.rowClearCheckersToCome[1].activeBlocks.size(), 1u);

  // With only mechanic blocks built there is nothing to put inside them.
  build(level({"poly", "poly"}, 2));
  // Without a kind to put inside, the mechanic blocks are left out altogether, and the log says
  // why.
  EXPECT_TRUE(pool.blocksToCome.empty());
  EXPECT_TRUE(test.log().contains("buildDelayedBlocks() was called but the uniqueBlocksInLevel list is empty"));
}

TEST_F(BoardTest, TheObjectiveTopUpAddsMissingGemsAndThinsOutSurplusOnes) {
  std::vector<std::string> sets(7, "gems");
  sets.insert(sets.end(), 5, "squares");
  build(level(sets, 12, LevelObjectiveMode::gems, 10));
  EXPECT_EQ(countToCome(BlockType::gem, BlockTreasureType::gem), 10);
  // Twelve rows of two blocks both before and after, so the top-up changes the kind of blocks and
  // not their number.
  EXPECT_EQ(pool.blocksToCome.size(), 7u * 2 + 5 * 2);
  for (const PooledBlock* block : pool.blocksToCome) EXPECT_FALSE(block->objectActive());

  build(level(std::vector<std::string>(12, "lonegems"), 12, LevelObjectiveMode::gems, 10));
  EXPECT_EQ(countToCome(BlockType::gem, BlockTreasureType::gem), 10);
  std::vector<BlockType> firstBlocks;
  for (const auto& row : factory.rowClearCheckersToCome) {
    ASSERT_EQ(row.activeBlocks.size(), 1u);
    firstBlocks.push_back(row.activeBlocks.front()->pooledType());
  }
  // Twelve gems for a goal of 10 leave two too many. A pass replaces every second counting block,
  // so rows 1 and 3 become squares and the top-up then stops.
  EXPECT_EQ(firstBlocks[1], BlockType::square);
  EXPECT_EQ(firstBlocks[3], BlockType::square);
  EXPECT_EQ(std::count(firstBlocks.begin(), firstBlocks.end(), BlockType::square), 2);
}

// The goals here cannot be met, so the build has to notice this and end rather than repeat its
// passes for ever.
TEST_F(BoardTest, TheObjectiveTopUpEndsWhenTheBoardCannotChange) {
  // Every block already counts: nothing can be added.
  build(level({"lonegems", "lonegems", "lonegems"}, 3, LevelObjectiveMode::gems, 10));
  EXPECT_EQ(countToCome(BlockType::gem, BlockTreasureType::gem), 3);
  // A single counting block is never the second of a pass: nothing can be removed.
  build(level({"lonegems", "squares"}, 2, LevelObjectiveMode::gems, 0));
  EXPECT_EQ(countToCome(BlockType::gem, BlockTreasureType::gem), 1);
  // No rows at all.
  build(level({"gems"}, 0, LevelObjectiveMode::gems, 4));
  EXPECT_EQ(factory.rowsToCome(), 0);
}

// One line per built row: kind/inner/treasure@column:hp:angle for each block.
std::string describeBoard(const ProceduralLevelFactory& factory) {
  // Rows and the blocks in them are written in stored order, so a change of order alone makes two
  // boards differ.
  std::ostringstream text;
  for (std::size_t r = 0; r < factory.rowClearCheckersToCome.size(); ++r) {
    text << r << ":";
    for (const PooledBlock* block : factory.rowClearCheckersToCome[r].activeBlocks) {
      // The cast is needed because model takes a non-const pointer. The block is only read.
      const auto& m = model(const_cast<PooledBlock*>(block));
      text << " " << BlockKinds::memberName(m.type) << "/" << BlockKinds::memberName(m.secondary) << "/"
           << static_cast<int>(m.myTreasure) << "@" << m.columnSpawnedIn << ":" << m.hitPoints << ":" << m.angle;
    }
    text << "\n";
  }
  return text.str();
}

class SeededBuildTest : public BoardTest {
 protected:
  SeededBuildTest() {
    const auto rows = Files::readText(CAROM_ASSETS "/config/rows.txt");
    // EXPECT is used because ASSERT returns from the function and so cannot be used in a
    // constructor. The empty fallback below avoids reading a missing value.
    EXPECT_TRUE(rows);
    factory.blockRowControl.bootstrap(rows.value_or(""));
    shippedLevel = testing::shippedLevel("9");
    EXPECT_EQ(shippedLevel.itemID, "9");
  }

  std::string seededBoard(std::uint64_t date) {
    // Resetting first lets one factory build repeatedly from the same starting point.
    factory.resetLevel(shippedLevel);
    factory.buildAllRows(date);
    return describeBoard(factory);
  }

  LevelMeta shippedLevel;
};

TEST_F(SeededBuildTest, TheSameDateBuildsTheSameBoardAndLeavesTheFacadeUnseeded) {
  const std::string first = seededBoard(20261226);
  // A generator left behind would tie later random draws to the level's date.
  EXPECT_EQ(KuldraRandom::generator, nullptr);
  const std::string second = seededBoard(20261226);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, seededBoard(20261227));
  EXPECT_EQ(factory.rowsToCome(), LevelController::totalMovesForLevel(shippedLevel));

  const std::string golden = CAROM_FIXTURES "/levels/board_seeded_level9.txt";
  // Setting this variable rewrites the stored board on purpose. The temporary stream closes at the
  // end of the statement, so the read below sees the complete text, and the comparison in that run
  // is with the board just written.
  if (std::getenv("CAROM_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << first;
  const auto pinned = Files::readText(golden);
  ASSERT_TRUE(pinned) << golden;
  EXPECT_EQ(first, *pinned);
}

// A template that fails part-way through a build.
class FailingTemplate : public testing::ModelBlockTemplate {
 public:
  std::unique_ptr<PooledBlock> instantiate(BlockType kind, const std::string& name, Vector3 at) const override {
    // Three blocks succeed and the fourth throws, so the build stops with part of the level made.
    if (++made > 3) throw std::runtime_error("out of blocks");
    return ModelBlockTemplate::instantiate(kind, name, at);
  }
  // Mutable because instantiate is const but has to count its calls.
  mutable int made = 0;
};

TEST_F(SeededBuildTest, AFailedSeededBuildStillDropsTheSeed) {
  ProceduralBlockPool failingPool;
  // The failing template needs a pool of its own, because the fixture's pool must go on making
  // blocks.
  failingPool.bootstrap({std::make_shared<FailingTemplate>()});
  ProceduralLevelFactory failing(failingPool);
  failing.blockRowControl.bootstrap(*Files::readText(CAROM_ASSETS "/config/rows.txt"));
  failing.resetLevel(shippedLevel);
  // The exception does not leave buildAllRows. It ends up in the log, and the seed is dropped on
  // this path too.
  failing.buildAllRows(std::uint64_t{20261226});
  EXPECT_TRUE(test.log().contains("[ProceduralLevelFactory] buildAllRows() stopped part-way: out of blocks"));
  EXPECT_EQ(KuldraRandom::generator, nullptr);
}

}  // namespace
}  // namespace carom
