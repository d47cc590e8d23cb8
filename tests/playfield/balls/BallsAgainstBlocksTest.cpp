/*
 * Plays whole turns with a real launcher and real blocks, and checks that damage, capture and ball
 * counts agree at the end. Balls leave the launcher, hit or are held by a block, and come home,
 * after which the turn completes. Waits run on conditions with a step limit, so a turn that never
 * ends fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/balls/BlobCollisionDelegate.h"
#include "tests/playfield/balls/BallField.h"
#include "tests/playfield/blocks/BlockFixture.h"

namespace carom::test {
namespace {

class BallsAgainstBlocksTest : public BallField {
 protected:
  RecordingBlockWorld world;
};

TEST_F(BallsAgainstBlocksTest, AVolleyDamagesRealBlocksByEachBallsDamage) {
  BlockController* block = makeBlock(BlockType::square, {0.0f, 4.0f, 0.0f});
  block->setHitPoints(400);
  // Four balls plus the added super ball make the five that must return.
  launcher->resetLevel(4);
  launcher->addBall(BallType::super, 0.0f);
  launcher->startBallLaunch();
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 30));
  ASSERT_FALSE(world.hits.empty());
  EXPECT_EQ(world.hits.front(), 2) << "the super ball flies first and deals 2";
  int dealt = 0;
  for (int hit : world.hits) dealt += hit;
  // Comparing with the sum of recorded hits keeps the check independent of how often the balls
  // bounce.
  EXPECT_EQ(block->currentHitPoints, 400 - dealt);
  EXPECT_EQ(launcher->returnCount(), 5);
}

TEST_F(BallsAgainstBlocksTest, BallsHeldByAnOozeAreLetGoWhenAllOthersAreHomeAndThenEndTheTurn) {
  BlockController* ooze = makeBlock(BlockType::ooze, {-6.0f, 6.0f, 0.0f});
  launcher->resetLevel(2);
  launcher->startBallLaunch();
  Physics2DBall* held = launcher->launchedBalls().front();
  // Capturing by a direct call leaves nothing to the flight path: of two balls, one is held and
  // one is free.
  ooze->capturedAnBall(*held);
  EXPECT_TRUE(held->ballWasCaptured());
  EXPECT_EQ(launcher->capturedBalls().size(), 1u);
  ASSERT_TRUE(test.stepUntil([&] { return ooze->capturedBallCount() == 0; }, 60 * 10))
      << "the free ball's return leaves only held balls: the blocks are told to let go";
  // Letting go does not itself end the turn; the released ball still has to come home.
  EXPECT_EQ(turnsCompleted, 0);
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 10));
  EXPECT_EQ(launcher->returnCount(), 2);
}

TEST_F(BallsAgainstBlocksTest, AnOozeBehaviourOnARealBlockHoldsTheBallThroughTheBlock) {
  BlockController* ooze = makeBlock(BlockType::ooze, {-6.0f, 6.0f, 0.0f});
  GameObject* part = GameObject::create("ooze behaviour", ooze->transform());
  auto* blob = part->addComponent<BlobCollisionDelegate>();
  blob->blockType = BlockType::ooze;
  // The behaviour sits on a child object and knows the block only through this callback, which
  // passes ball and damage flags up.
  blob->Setup([ooze](Physics2DBall* ball, bool ballDamage, bool bombDamage) {
    ooze->childCollision(ball, ballDamage, bombDamage);
  });
  launcher->resetLevel(2);
  launcher->startBallLaunch();
  Physics2DBall* ball = launcher->launchedBalls().front();
  const Collision2D contact(part->getComponent<Collider2D>(), ball->gameObject()->getComponent<CircleCollider2D>(), {},
                            nullptr);
  ASSERT_TRUE(blob->handleCollision(&contact));
  EXPECT_EQ(ooze->capturedBallCount(), 1u);
  EXPECT_TRUE(ball->ballWasCaptured());
  EXPECT_FALSE(test.log().contains("payload of type"));
  ASSERT_TRUE(test.stepUntil([&] { return turnsCompleted == 1; }, 60 * 10))
      << "once the other ball is home the held one is let go and comes home too";
  EXPECT_EQ(launcher->returnCount(), 2);
}

}  // namespace
}  // namespace carom::test
