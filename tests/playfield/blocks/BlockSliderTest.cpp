/*
 * Steps a sliding block through a running game and checks its speed, its turn at a neighbour, its
 * removal outside the playfield and the trail it leaves. The fixture adds the physics system
 * before a test makes its first collider. Tests then read position and direction back from the
 * mover after each step, so they see what a player would see rather than single method results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/logging/KDebug.h"
#include "levels/board/BoardLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "playfield/blocks/BlockSlider.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"

namespace carom::test {
namespace {

class BlockSliderTest : public ::testing::Test {
 protected:
  BlockSliderTest() {
    game.game().addSystem<PhysicsSystem>();
    // The escape test looks for a logged message, so logging is opened up here. The level is
    // static and outlives the fixture, which is why the destructor closes it again.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  }
  ~BlockSliderTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  static GameObject* wall(Vector3 at) {
    GameObject* object = GameObject::create("neighbour");
    object->setLayer(BoardLayers::kBlockLayer);
    object->transform()->setPosition(at);
    object->addComponent<BoxCollider2D>(Vector2{2.45f, 2.45f});
    return object;
  }

  // A square block of the board's size that slides, heading `direction`.
  BlockSlider* slider(Vector3 at, float direction) {
    BlockController* block = makeBlock(BlockType::square, at);
    block->colliderObject->setLayer(BoardLayers::kBlockLayer);
    block->setHitPoints(4);
    auto* mover = block->gameObject()->addComponent<BlockSlider>();
    mover->target = Ref<Transform>(block->transform());
    mover->direction = direction;
    mover->setSpeedModifier();
    return mover;
  }

  TestGame game;
  RecordingBlockWorld world;
};

TEST_F(BlockSliderTest, EachRowDownSpeedsItUpAndEachRowUpSlowsItDown) {
  BlockSlider* mover = slider({}, 1.0f);
  mover->rowsDidMove(1);
  mover->rowsDidMove(1);
  // Two rows down multiply the speed by 1.2 each: 1.2 * 1.2 = 1.44. A row up multiplies by 0.8,
  // giving 1.152, so up is not the exact inverse of down.
  EXPECT_FLOAT_EQ(mover->incrementedSpeed, 1.44f);
  mover->rowsDidMove(-1);
  EXPECT_NEAR(mover->incrementedSpeed, 1.152f, 1e-5f);
}

TEST_F(BlockSliderTest, ItStepsNoFurtherThanItsSpeedAllowsAndTurnsBackAtTheNextBlock) {
  // The neighbour is 2.45 wide, so its left edge lies at 2.6 - 1.225 = 1.375. A slider of equal
  // width starts with its right edge at 1.225, which leaves 0.15 to travel.
  wall({2.6f, 0.0f, 0.0f});
  BlockSlider* mover = slider({}, 1.0f);
  float x = mover->transform()->position().x;
  bool turned = false;
  for (int frame = 0; frame < 60 && !turned; ++frame) {
    game.step();
    const float now = mover->transform()->position().x;
    // At speed 1 a frame of 1/60 s may move the block 1/60 of a unit. The next check also holds on
    // the turning frame: the block must not jump back as it reverses.
    EXPECT_LE(now - x, 1.0f / 60.0f + 1e-5f);
    EXPECT_GE(now, x);
    x = now;
    turned = mover->direction < 0.0f;
  }
  ASSERT_TRUE(turned) << "never met the neighbour";
  EXPECT_LT(x, 0.2f);
  game.step(30);
  EXPECT_LT(mover->transform()->position().x, x) << "slides back the other way";
}

TEST_F(BlockSliderTest, ABlockThatLeavesThePlayfieldIsDestroyedOnceAndMovesNoMore) {
  BlockSlider* mover = slider({14.5f, 0.0f, 0.0f}, 1.0f);
  mover->baseSpeed = mover->incrementedSpeed = 120.0f;
  game.step();
  const float stoppedAt = mover->transform()->position().x;
  // A further second of frames shows that the destruction is not repeated and that the position
  // stays put.
  game.step(60);
  EXPECT_TRUE(mover->hasBeenForceKilled);
  EXPECT_EQ(world.destroyed, 1);
  EXPECT_FLOAT_EQ(mover->transform()->position().x, stoppedAt);
  EXPECT_TRUE(
      game.log().contains("somehow escaped the playfield so I'm destroying it now. destinationPosition: (15.5"));
}

TEST_F(BlockSliderTest, ItsTrailStreamsBehindItAtItsSpeedAndStartsAfreshWhenItTurns) {
  wall({4.0f, 0.0f, 0.0f});
  BlockSlider* mover = slider({}, 1.0f);
  auto* trail = GameObject::create("trail", mover->transform())->addComponent<ParticleSystem>();
  trail->emission.rateOverTime = 10.0f;
  mover->speedTrail = Ref<ParticleSystem>(trail);
  mover->rowsDidMove(1);
  mover->rowsDidMove(1);
  game.step(10);
  // The particles stream against the heading at three times the block's speed, here -4.32, and the
  // emission rate grows by the same factor, from 10 to 14.4.
  EXPECT_NEAR(trail->velocityOverLifetime.x.evaluate(0.5f), -3.0f * 1.44f, 1e-4f);
  EXPECT_NEAR(trail->emission.rateOverTime, 14.4f, 1e-4f);
  ASSERT_GT(trail->particleCount(), 0);

  int streak = 0;
  ASSERT_TRUE(game.stepUntil(
      [&] {
        // Counted only while the block still heads right, so streak keeps the last count before
        // the turn.
        if (mover->direction > 0.0f) streak = trail->particleCount();
        return mover->direction < 0.0f;
      },
      120))
      << "never met the neighbour";
  EXPECT_LT(trail->particleCount(), streak) << "the old streak went with the turn";
  EXPECT_LT(trail->time(), 0.05f);
  game.step();
  EXPECT_NEAR(trail->velocityOverLifetime.x.evaluate(0.5f), 3.0f * 1.44f, 1e-4f);
}

}  // namespace
}  // namespace carom::test
