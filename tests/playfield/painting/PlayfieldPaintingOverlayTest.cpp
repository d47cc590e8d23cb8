/*
 * Drives the painting overlay by notifications alone. A destroyed paint block raises the target
 * height by a sixteenth of the span between start and end, stepped frames ease the overlay up to
 * it, and a level reset hides it and puts it back at the start without waiting for a frame.
 */
#include <gtest/gtest.h>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/painting/PlayfieldPaintingOverlay.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(PlayfieldPaintingOverlayTest, EachPaintingBlockFillsASixteenthAndAResetEmptiesItAtOnce) {
  TestGame game;
  GameObject* holder = GameObject::create("painting");
  holder->setActive(false);
  auto* painting = holder->addComponent<PlayfieldPaintingOverlay>();
  GameObject* overlay = GameObject::create("overlay", holder->transform());
  painting->overlay = Ref<GameObject>(overlay);
  painting->yPositionStart = -10.0f;
  painting->yPostionEnd = 6.0f;
  painting->easingTime = 0.2f;
  holder->setActive(true);
  EXPECT_FALSE(overlay->activeSelf());

  auto& bus = NotificationServer::instance();
  bus.postNotification("PaintBlockDestroyed");
  EXPECT_TRUE(overlay->activeSelf());
  // The span is 6 - (-10) = 16, so one block is worth 1 and the target is -10 + 1 = -9.
  EXPECT_FLOAT_EQ(painting->overlayTarget.y, -9.0f);
  game.step(120);
  EXPECT_NEAR(overlay->transform()->localPosition().y, -9.0f, 1e-3f);

  for (int i = 0; i < 16; ++i) bus.postNotification("PaintBlockDestroyed");
  // Without the stop, seventeen blocks would give -10 + 17 = 7.
  EXPECT_FLOAT_EQ(painting->overlayTarget.y, 6.0f) << "seventeen blocks stop at the end height";
  game.step(5);
  const float rising = overlay->transform()->localPosition().y;
  EXPECT_GT(rising, -9.0f);
  EXPECT_LT(rising, 6.0f) << "it eases toward the target";

  bus.postNotification("LevelDidReset");
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FLOAT_EQ(overlay->transform()->localPosition().y, -10.0f);
  EXPECT_FLOAT_EQ(painting->paintBlockCount, 0.0f);
}

}  // namespace
}  // namespace carom
