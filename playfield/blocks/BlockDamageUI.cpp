/*
 * Plays one floating damage number and gives it back to its pool. awake() adds the renderer that
 * show() later looks up, so it has to run first. show() sets the amount and starts a tween that
 * lifts and fades the number. The end of that tween and a level reset both lead to finish(), the
 * one way out.
 */
#include "playfield/blocks/BlockDamageUI.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockNumberArt.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/blocks/BlockNumberRenderer.h"
#include "engine/random/CosmeticRandom.h"

namespace carom {

void BlockDamageUI::awake() {
  auto* art = gameObject()->addComponent<BlockNumberRenderer>();
  art->size = Vector2{BlockCountLabel::kWidth, BlockCountLabel::kHeight};
  art->setSortingLayerName(BlockNumberArt::sortingLayer());
  levelReset_ = NotificationServer::instance().subscribe(gameObject(), "LevelDidReset",
                                                        NotificationServer::SimpleAction([this] {
                                                          // The activeSelf check keeps a number that is
                                                          // already back in the pool from being returned a
                                                          // second time.
                                                          if (gameObject()->activeSelf()) finish();
                                                        }));
}

void BlockDamageUI::show(int amount) {
  amount_ = amount;
  gameObject()->setActive(true);
  auto* art = gameObject()->getComponent<BlockNumberRenderer>();
  art->show(amount, BlockNumberArt::Style::damage);
  art->color = Rgba::white();
  const float offset = CosmeticRandom::range(-randomXExtent, randomXExtent);
  // The object's current position is the base, so the number has to be placed before show() is
  // called.
  const Vector3 start = transform()->position() + Vector3{offset, kLift, 0.0f};
  Ref<BlockDamageUI> self(this);
  pop_ = AnimationHelper::lerpMe(
      this, kDuration,
      [self, start](float t) {
        if (BlockDamageUI* number = self.get()) {
          // At t = 0.5 the number is 0.4 units above its start and half transparent.
          number->transform()->setPosition(start + Vector3{0.0f, kRise * t, 0.0f});
          number->gameObject()->getComponent<BlockNumberRenderer>()->color = Rgba::white().withAlpha(1.0f - t);
        }
      },
      [self] {
        if (BlockDamageUI* number = self.get()) number->finish();
      });
}

void BlockDamageUI::finish() {
  if (pop_) stopRoutine(*pop_);
  pop_.reset();
  gameObject()->setActive(false);
  BlockNumberParent::returnBlockDamageUIToPool(this);
}

}  // namespace carom
