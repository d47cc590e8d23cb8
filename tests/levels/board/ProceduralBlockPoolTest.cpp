/*
 * Checks the pool that hands out blocks and takes them back for reuse. A block in use is either
 * active or waiting among the blocks to come, and a returned one sits in the queue for its kind
 * and in neither list. The tests move blocks between these places and check that wrong or repeated
 * moves are logged or ignored without listing a block twice. The last one fills the queues ahead
 * of use, one template per call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralBlockPool.h"
#include "platform/log/Log.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

using testing::model;
using testing::ModelBlockTemplate;

class ProceduralBlockPoolTest : public ::testing::Test {
 protected:
  ProceduralBlockPoolTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // The template accepts every kind except hermit, which gives the tests a kind that cannot be
    // made.
    pool.bootstrap({std::make_shared<ModelBlockTemplate>([](BlockType t) { return t != BlockType::hermit; })});
  }
  // The log level is shared by the whole process, so it is turned off again for the tests that
  // follow.
  ~ProceduralBlockPoolTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // True for exactly one entry. A block listed twice gives false, just as a missing one does.
  static bool in(const std::vector<PooledBlock*>& list, const PooledBlock* block) {
    return std::count(list.begin(), list.end(), block) == 1;
  }

  // Members are built before the constructor's body runs, so messages from bootstrap are captured
  // too.
  Log::Capture log;
  ProceduralBlockPool pool;
};

TEST_F(ProceduralBlockPoolTest, NewBlocksAreNamedByKindAndCountAndComeBackReset) {
  PooledBlock* square = pool.nextBlock(BlockType::square, true);
  PooledBlock* pinata = pool.nextBlock(BlockType::pinata, false);
  ASSERT_TRUE(square && pinata);
  EXPECT_EQ(square->name(), "square_0");
  // The number counts blocks of all kinds made by this pool, so the first pinata is 1 and not 0.
  EXPECT_EQ(pinata->name(), "pinata_1");
  EXPECT_TRUE(in(pool.activeBlocks, square));
  EXPECT_FALSE(in(pool.activeBlocks, pinata));

  square->setHitPoints(7);
  pool.returnToPool(square);
  EXPECT_FALSE(square->blockIsActive());
  EXPECT_TRUE(pool.activeBlocks.empty() && pool.activeSolidBlocks.empty());
  const int resets = model(square).resets;
  // The same object comes back, reset once more on the way, so the 7 hit points set above are
  // gone.
  EXPECT_EQ(pool.nextBlock(BlockType::square, true), square);
  EXPECT_GT(model(square).resets, resets);
  EXPECT_EQ(square->currentHitPoints(), 0);
}

TEST_F(ProceduralBlockPoolTest, AReturnedBlockIsQueuedOnceAndInNoList) {
  PooledBlock* block = pool.nextBlock(BlockType::square, true);
  pool.deactivateBlock(block);
  pool.returnToPool(block);
  pool.returnToPool(block);
  // A second entry in the queue would hand one block to two users. The two requests below show
  // that it is given out once and that a new block is made after it.
  EXPECT_EQ(pool.poolQueueForType(BlockType::square).size(), 1u);
  // The block was waiting when it was returned, so returning it must clear the waiting list as
  // well.
  EXPECT_TRUE(pool.blocksToCome.empty());
  EXPECT_EQ(pool.nextBlock(BlockType::square, false), block);
  EXPECT_NE(pool.nextBlock(BlockType::square, false), block);
}

TEST_F(ProceduralBlockPoolTest, GemsCountAsSolidOnTheBoardCratesDoNot) {
  PooledBlock* gem = pool.nextBlock(BlockType::gem, true);
  PooledBlock* crate = pool.nextBlock(BlockType::giftCrate, true);
  // Solid blocks are a part of the active ones: a gem is in both lists, a crate only in the active
  // list.
  EXPECT_TRUE(in(pool.activeSolidBlocks, gem));
  EXPECT_FALSE(in(pool.activeSolidBlocks, crate));
  EXPECT_TRUE(in(pool.activeBlocks, crate));
}

TEST_F(ProceduralBlockPoolTest, MovingBetweenWaitingAndActiveChecksWhereABlockIs) {
  PooledBlock* block = pool.nextBlock(BlockType::square, true);
  pool.deactivateBlock(block);
  // The repeated call is logged and changes nothing, so the waiting list keeps one entry.
  pool.deactivateBlock(block);
  EXPECT_TRUE(log.contains(
      "[ProceduralBlockPool] Tried to deactivate block name square_0 but it already exist in the blocksToCome list"));
  EXPECT_EQ(pool.blocksToCome.size(), 1u);
  EXPECT_TRUE(pool.activeBlocks.empty() && pool.activeSolidBlocks.empty());

  pool.activateBlockToCome(block);
  // Activating puts the block back in both lists, since a square is solid.
  EXPECT_TRUE(in(pool.activeBlocks, block) && in(pool.activeSolidBlocks, block));
  pool.activateBlockToCome(block);
  EXPECT_TRUE(log.contains(
      "[ProceduralBlockPool] Tried to activate block name square_0 but it doesn't exist in the blocksToCome list"));
  EXPECT_EQ(pool.activeBlocks.size(), 1u);
}

TEST_F(ProceduralBlockPoolTest, AKindWithoutTemplateGivesNoBlock) {
  // A kind that no template accepts gives null and a log message, and nothing is listed as active.
  EXPECT_EQ(pool.nextBlock(BlockType::hermit, true), nullptr);
  EXPECT_TRUE(log.contains("[ProceduralBlockPool] Failed to find template for BlockType: hermit"));
  EXPECT_TRUE(pool.activeBlocks.empty());
}

TEST(ProceduralBlockPoolWarmUpTest, WarmsOneTemplatePerCallAndPassesOverThoseWithoutBehaviour) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  ProceduralBlockPool pool;
  pool.blockPreloadCount = 3;
  // Returns a predicate for a single kind. The kind is captured by value because the predicate
  // outlives this call.
  const auto only = [](BlockType kind) { return [kind](BlockType t) { return t == kind; }; };
  pool.bootstrap({std::make_shared<ModelBlockTemplate>(only(BlockType::square), BlockType::square), nullptr,
                  std::make_shared<ModelBlockTemplate>(only(BlockType::angle), std::nullopt),
                  std::make_shared<ModelBlockTemplate>(only(BlockType::gem), BlockType::gem)});
  EXPECT_TRUE(log.contains("[ProceduralBlockPool] blockTemplateLibrary has an missing entry at index: '1'"));
  // The null entry is reported with its index and left out, so four entries give three templates.
  EXPECT_EQ(pool.blockTemplates.size(), 3u);

  // True means that there is more to warm. This call fills the square queue alone.
  EXPECT_TRUE(pool.warmNextTemplate());
  EXPECT_EQ(pool.poolQueueForType(BlockType::square).size(), 3u);
  EXPECT_TRUE(pool.poolQueueForType(BlockType::gem).empty());
  // Passes over the angle template, which has no behaviour, and warms gem in the same call. False
  // means that nothing is left.
  EXPECT_FALSE(pool.warmNextTemplate());
  EXPECT_EQ(pool.poolQueueForType(BlockType::gem).size(), 3u);
  EXPECT_TRUE(pool.activeBlocks.empty() && pool.activeSolidBlocks.empty());
  // Two warmed templates with three blocks each. None was made for angle.
  EXPECT_EQ(pool.blockCount, 6);
  // This test has no fixture, so it restores the shared log level itself.
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom
