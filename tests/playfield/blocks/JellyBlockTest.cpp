/*
 * Follows a jelly block whose look depends on the share of hit points it has left. Hits arrive as
 * a BlockWasHit notification carrying the block, and the component reacts before the post returns,
 * so the test asserts without stepping the game.
 */
#include <gtest/gtest.h>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/JellyBlock.h"
#include "tests/playfield/blocks/BlockFixture.h"
#include "tests/support/TestGame.h"

namespace carom::test {
namespace {

TEST(JellyBlockTest, TheJellyFadesAndShrinksWithItsHitPointsAndStopsAtNone) {
  TestGame game;
  RecordingBlockWorld world;
  BlockController* block = makeBlock(BlockType::jelly);
  block->setHitPoints(8);
  GameObject* object = block->gameObject();
  // Activation comes after the wiring, and by then the block has its 8 hit points, which become
  // the starting value for every later ratio.
  object->setActive(false);
  auto* jelly = object->addComponent<JellyBlock>();
  jelly->blockRenderer = Ref<SpriteRenderer>(block->blockVisualsParent->gameObject()->getComponent<SpriteRenderer>());
  jelly->visuals = Ref<GameObject>(block->blockVisualsParent->gameObject());
  GameObject* inside = GameObject::create("silhouette", block->blockVisualsParent.get());
  jelly->silhouetteRenderer = Ref<SpriteRenderer>(inside->addComponent<SpriteRenderer>());
  jelly->hpToAlphaCurve = AnimationCurve({{0.0f, 0.2f, 0.8f, 0.8f}, {1.0f, 1.0f, 0.8f, 0.8f}});
  object->setActive(true);
  EXPECT_EQ(jelly->startingHitpoints, 8);

  block->setHitPoints(4);
  NotificationServer::instance().postNotification("BlockWasHit", block);
  // Half the hit points remain, 4 / 8 = 0.5, so alpha is 0.2 + 0.8 * 0.5 = 0.6. The visuals shrink
  // to 0.5 and the silhouette inside them to 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(jelly->blockRenderer->color.a, 0.6f, 1e-4f);
  EXPECT_NEAR(jelly->visuals->transform()->localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(inside->transform()->localScale().x, 0.25f, 1e-4f);

  // Another block's hit, and a hit that leaves none, change nothing.
  BlockController* other = makeBlock(BlockType::square);
  other->setHitPoints(1);
  NotificationServer::instance().postNotification("BlockWasHit", other);
  block->currentHitPoints = 0;
  NotificationServer::instance().postNotification("BlockWasHit", block);
  // Had the other block's single hit point been used, alpha would be 0.2 + 0.8 / 8 = 0.3; with
  // none left it would be 0.2.
  EXPECT_NEAR(jelly->blockRenderer->color.a, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace carom::test
