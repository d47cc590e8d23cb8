/*
 * Checks how a spinning block turns over time, how row moves change its speed and how the gameplay
 * pause holds it. The first test sets up a lone spinner by hand with the random start switched
 * off, so its angles can be predicted. The second takes the spinners of a block made from the
 * scene template and checks just the direction of change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockSpinner.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(BlockSpinnerTest, AFreeSpinnerTurnsAtItsSpeedFasterDownTheRowsAndHoldsWhilePaused) {
  TestGame game;
  GameObject* blade = GameObject::create("blade");
  // Kept inactive until the fields are set, so the component starts with this speed and without a
  // random angle.
  blade->setActive(false);
  auto* spinner = blade->addComponent<BlockSpinner>();
  spinner->uniformRotation = false;
  spinner->randomStart = false;
  spinner->speed = -60.0f;
  blade->setActive(true);
  game.step(60);
  // Sixty frames make one second, so -60 degrees a second ends near -60. The tolerance of 1.5
  // degrees covers about one frame of turning.
  EXPECT_NEAR(blade->transform()->localRotation(), -60.0f, 1.5f);

  spinner->rowsDidMove(1);
  EXPECT_FLOAT_EQ(spinner->currentSpeed, -21.0f);
  spinner->rowsDidMove(-1);
  // The factor applies to the speed left by the previous call: -21 * 1.65 = -34.65, not a return
  // to -60.
  EXPECT_NEAR(spinner->currentSpeed, -21.0f * 1.65f, 1e-4f);

  NotificationServer::instance().postNotification("GameplayShouldPause", true);
  const float held = blade->transform()->localRotation();
  game.step(30);
  EXPECT_FLOAT_EQ(blade->transform()->localRotation(), held);
  NotificationServer::instance().postNotification("GameplayShouldPause", false);
  game.step(30);
  EXPECT_LT(blade->transform()->localRotation(), held);
}

TEST(BlockSpinnerTest, TheShippedRotatingBladeSpeedsUpAsItComesDownTheRows) {
  TestGame game;
  GameObject* board = GameObject::create("board");
  const SceneBlockTemplate blocks(board->transform(), BlockType::square);
  const auto block = blocks.instantiate(BlockType::rotating, "rotating", {});
  GameObject* object = board->transform()->child(0)->gameObject();
  const auto spinners = object->getComponentsInChildren<BlockSpinner>();
  ASSERT_EQ(spinners.size(), 2u);
  for (BlockSpinner* spinner : spinners) {
    const float before = spinner->currentSpeed;
    spinner->rowsDidMove(1);
    // Magnitudes are compared because a negative speed also counts as faster when it moves away
    // from zero.
    EXPECT_GT(std::abs(spinner->currentSpeed), std::abs(before));
    spinner->rowsDidMove(-1);
    EXPECT_LT(std::abs(spinner->currentSpeed), std::abs(before) * 1.01f);
  }
}

}  // namespace
}  // namespace carom
