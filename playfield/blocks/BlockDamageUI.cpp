#include "playfield/blocks/BlockDamageUI.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockNumberArt.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "engine/random/CosmeticRandom.h"

namespace carom {

void BlockDamageUI::awake() {
  auto* sprite = gameObject()->addComponent<SpriteRenderer>();
  sprite->size = Vector2{BlockCountLabel::kWidth, BlockCountLabel::kHeight};
  sprite->setSortingLayerName(BlockNumberArt::sortingLayer());
  NotificationServer::instance().addObserver(gameObject(), "LevelDidReset", NotificationServer::SimpleAction([this] {
                                               if (gameObject()->activeSelf()) finish();
                                             }));
}

void BlockDamageUI::onDestroy() { NotificationServer::instance().removeObserver(gameObject(), "LevelDidReset"); }

void BlockDamageUI::show(int amount) {
  amount_ = amount;
  gameObject()->setActive(true);
  auto* sprite = gameObject()->getComponent<SpriteRenderer>();
  sprite->sprite = BlockNumberArt::spriteFor(amount, BlockNumberArt::Style::damage);
  sprite->color = Rgba::white();
  const float offset = CosmeticRandom::range(-randomXExtent, randomXExtent);
  const Vector3 start = transform()->position() + Vector3{offset, kLift, 0.0f};
  Ref<BlockDamageUI> self(this);
  pop_ = AnimationHelper::lerpMe(
      this, kDuration,
      [self, start](float t) {
        if (BlockDamageUI* number = self.get()) {
          number->transform()->setPosition(start + Vector3{0.0f, kRise * t, 0.0f});
          number->gameObject()->getComponent<SpriteRenderer>()->color = Rgba::white().withAlpha(1.0f - t);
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
