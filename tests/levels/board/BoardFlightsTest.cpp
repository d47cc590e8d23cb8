/*
 * Follows blocks that move over several frames: pieces flying out of a broken block and blocks
 * changing cells in a shuffle. The factory sits on a game object, and the tests step the game to
 * let its flights progress. They compare positions and collider layers before, during and after a
 * flight, and record sound keys to see what was played and when.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

using testing::model;

struct SoundsHeard {
  std::vector<std::string> heard;
};

// A factory on a playfield object, so its flights and delays run frame by frame.
class BoardFlightsTest : public ::testing::Test {
 protected:
  BoardFlightsTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    factory.blockPool.bootstrap({std::make_shared<testing::ModelBlockTemplate>()});
    factory.playSoundEvent = [this](std::string_view key) { sounds.heard.emplace_back(key); };
  }
  ~BoardFlightsTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  // Compares x and y only; depth is left out.
  static void expectAt(const PooledBlock* block, Vector3 at) {
    EXPECT_NEAR(block->worldPosition().x, at.x, 1e-4f);
    EXPECT_NEAR(block->worldPosition().y, at.y, 1e-4f);
  }

  TestGame game;
  // The order of the members matters: the game must exist before the playfield object is created.
  // The factory is a component of that object, so the fixture holds just a reference.
  ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(*GameObject::create("Playfield"));
  SoundsHeard sounds;
};

TEST_F(BoardFlightsTest, APinatasRemainsFlyInFromHalfwayAndCannotBeHitUntilTheyLand) {
  PooledBlock* pinata = factory.makeBlockForTestingPurposes(BlockType::pinata);
  ASSERT_EQ(pinata->currentType(), BlockType::pinata);
  // Asks for 4 hit points, from the parent's row 3, column 0 to row 4, column 1.
  PooledBlock* piece = factory.insertBlockAt(BlockType::square, BlockTreasureType::none, 4, 3, 0, 4, 1, pinata);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(factory.blockAtPositionUsingStoredValues(1, 4), piece);
  // A block's row index is the number of rows presented minus its row on the field, here 0 - 4.
  EXPECT_EQ(piece->rowIndex, -4);
  const Vector3 parentCell = factory.worldPosition(0, 3);
  const Vector3 cell = factory.worldPosition(1, 4);
  // The parent's cell is at (0, 2.55) and the target at (2.55, 0), so the flight starts at (1.275,
  // 1.275).
  expectAt(piece, {(parentCell.x + cell.x) / 2, (parentCell.y + cell.y) / 2, 0});
  EXPECT_TRUE(piece->isCurrentlySpawning);
  // In flight the collider is on layer 18, and landing puts it back on layer 9.
  EXPECT_EQ(model(piece).colliderLayer, 18);

  ASSERT_TRUE(game.stepUntil([&] { return !piece->isCurrentlySpawning; }, 60));
  expectAt(piece, cell);
  EXPECT_EQ(model(piece).colliderLayer, 9);
  EXPECT_FLOAT_EQ(model(piece).visualScale.x, 1.0f);
  EXPECT_EQ(piece->currentHitPoints(), 4);

  // A block taken off the board mid-flight lands at once and the flight lets it be.
  PooledBlock* other = factory.insertBlockAt(BlockType::giftCrate, BlockTreasureType::none, 4, 3, 0, 3, 1, nullptr);
  // A gift crate has 1 hit point even though 4 were asked for.
  EXPECT_EQ(other->currentHitPoints(), 1);
  factory.returnToPool(other, false);
  const Vector3 parked = other->worldPosition();
  EXPECT_EQ(model(other).colliderLayer, 9);
  // Thirty frames give a flight that still held the block time to move it from where it was
  // parked.
  game.step(30);
  expectAt(other, parked);
  EXPECT_EQ(factory.insertBlockAt(BlockType::none, BlockTreasureType::none, 1, 0, 0, 1, 1, nullptr), nullptr);
}

TEST_F(BoardFlightsTest, ShuffledBlocksFlyToTheirNewCellsWithTheShufflersSounds) {
  std::vector<PooledBlock*> blocks;
  for (int row = 1; row <= 3; ++row)
    blocks.push_back(factory.instantInsertBlockAt(BlockType::giftCrate, 1, row, 0, false));
  std::vector<Vector3> before;
  for (const PooledBlock* block : blocks) before.push_back(block->worldPosition());
  BlockShuffleConfig config;
  config.listOfCurves.emplace_back();

  factory.shuffleAllActiveBlocks(config, 0);
  EXPECT_EQ(sounds.heard, (std::vector<std::string>{"EVENT_Powerup_Shuffler_Shuffle"}));
  // The first sound plays during the call itself, but the blocks have not left their old cells
  // yet.
  for (std::size_t i = 0; i < blocks.size(); ++i) expectAt(blocks[i], before[i]);
  game.step(30);
  EXPECT_EQ(sounds.heard.back(), "EVENT_Powerup_Shuffler_WumbleMove");
  for (PooledBlock* block : blocks) {
    // The stored row and column already name the new cell, so the block must have come to rest
    // exactly there.
    expectAt(block, factory.worldPosition(block->columnSpawnedIn, block->rowInPlayfield));
    EXPECT_EQ(model(block).idles, 1);
  }
}

TEST_F(BoardFlightsTest, AShuffleThatGivesUpIsSilentAndMovesNothing) {
  // With no attempts allowed the shuffle has to give up.
  factory.shufflerLoopAttemptsBeforeBailing = 0;
  std::vector<PooledBlock*> blocks;
  // Fifty crates share seven cells on a diagonal: index 0 goes to row 1, column -3, index 6 to row
  // 7, column 3, and index 7 starts again at the first cell.
  for (int i = 0; i < 50; ++i)
    blocks.push_back(factory.instantInsertBlockAt(BlockType::giftCrate, 1, 1 + i % 7, i % 7 - 3, false));
  factory.shuffleAllActiveBlocks(BlockShuffleConfig{}, 0);
  game.step(30);
  // Not even the opening shuffle sound may play, so the factory must settle on a result before it
  // makes itself heard.
  EXPECT_TRUE(sounds.heard.empty());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i]->rowInPlayfield, 1 + static_cast<int>(i) % 7);
    expectAt(blocks[i], factory.worldPosition(blocks[i]->columnSpawnedIn, blocks[i]->rowInPlayfield));
  }
}

}  // namespace
}  // namespace carom
