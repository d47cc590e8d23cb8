#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ModelBlock.h"

namespace carom::testing {

// Tables every board test can draw from: two blocks a row or seven, one kind per set, and hand-made
// rows of one gem, one gift crate or two squares.
inline constexpr std::string_view kBoardRows =
    "_dbc\tcnt_two\t0\t100\t0\t0\t0\t0\t0\n"
    "_dbc\tcnt_seven\t0\t0\t0\t0\t0\t0\t100\n"
    "_dbp\tpos_any\t10\t10\t10\t10\t10\t10\t10\n"
    "_dbsv1\tbs_square\tsquare\t10\n"
    "_dbsv1\tbs_blob\tblobgreen\t10\n"
    "_dbsv1\tbs_gem\tgem\t10\n"
    "_dsr\tsr_gem\tt:gem\tsquare\tnone\tnone\tnone\tnone\tnone\n"
    "_dsr\tsr_crate\tnone\tnone\tgiftcrate\tnone\tnone\tnone\tnone\n"
    "_dsr\tsr_squares\tsquare\tnone\tsquare\tnone\tnone\tnone\tnone\n"
    "_dsr\tsr_lone_gem\tnone\tnone\tnone\tt:gem\tnone\tnone\tnone\n"
    "_dlr\tdrawn\t0\tcnt_two\tpos_any\tbs_square\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tdrawngems\t0\tcnt_two\tpos_any\tbs_gem\tnone\t0\tnone\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tgems\t0\tnone\tnone\tnone\tnone\t0\tsr_gem\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tsquares\t0\tnone\tnone\tnone\tnone\t0\tsr_squares\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tcrates\t0\tnone\tnone\tnone\tnone\t0\tsr_crate\t0\t0\t1\t1\t1\t1\n"
    "_dlr\tlonegems\t0\tnone\tnone\tnone\tnone\t0\tsr_lone_gem\t0\t0\t1\t1\t1\t1\n";

// A headless game (notifications need one), a pool that builds every kind, and a factory over it.
class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    pool.bootstrap({std::make_shared<ModelBlockTemplate>()});
    factory.blockRowControl.bootstrap(kBoardRows);
  }
  ~BoardTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // A level of the given sets (","-joined entries build in order) and rows for its third star.
  static LevelMeta level(std::vector<std::string> sets, int rows,
                         LevelObjectiveMode mode = LevelObjectiveMode::clearAll, int objectiveCount = 0) {
    LevelMeta meta;
    meta.itemID = meta.levelID = "7";
    meta.levelSets = std::move(sets);
    meta.setRowsToStar(3, rows);
    meta.objectiveMode = mode;
    meta.objectiveCount = objectiveCount;
    return meta;
  }

  void build(const LevelMeta& meta) {
    factory.resetLevel(meta);
    factory.buildAllRows();
  }

  int countToCome(BlockType type, BlockTreasureType treasure) const {
    int found = 0;
    for (const PooledBlock* block : pool.blocksToCome)
      found += block->pooledType() == type && block->treasure() == treasure ? 1 : 0;
    return found;
  }

  TestGame test;
  ProceduralBlockPool pool;
  ProceduralLevelFactory factory{pool};
};

}  // namespace carom::testing
