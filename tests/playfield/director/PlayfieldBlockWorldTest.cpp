/*
 * Checks that a scene block destroyed through its own controller reaches the director's counts and
 * leaves the board. The fixture makes the board use scene blocks, and the test adds the world
 * component that answers them before the level starts.
 */
#include <gtest/gtest.h>

#include "playfield/blocks/BlockController.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {
namespace {

// The board holds blocks of the scene, so a block's own damage path reaches the director.
class PlayfieldBlockWorldTest : public DirectorTest {
 protected:
  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }
};

TEST_F(PlayfieldBlockWorldTest, DestroyedSceneBlockCountsForTheLevelAndLeavesTheBoard) {
  auto* world = playfield->addComponent<PlayfieldBlockWorld>();
  ASSERT_EQ(&BlockWorld::current(), world);
  defineLevel(1, 10, 2, 1);
  startLevel(1);
  // Two starting rows of two squares each make four blocks.
  ASSERT_EQ(factory->activeSolidBlockCount(), 4u);

  auto* block = dynamic_cast<SceneBlock*>(factory->allActiveBlocks().front());
  ASSERT_NE(block, nullptr);
  // Damage equal to the remaining hit points destroys the block; the second that follows gives its
  // removal time to finish.
  block->controller()->damage(block->currentHitPoints());
  settle(1.0);
  EXPECT_EQ(overseer->objectiveCurrentCount(), 1);
  EXPECT_EQ(overseer->blocksDestroyedThisLevel(), 1);
  EXPECT_EQ(factory->activeSolidBlockCount(), 3u);

  playfield->setActive(false);
  EXPECT_NE(&BlockWorld::current(), world) << "a playfield that is gone answers blocks no more";
}

}  // namespace
}  // namespace carom::testing
