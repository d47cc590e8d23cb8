#include "playfield/blocks/BlockCountLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockNumberArt.h"

namespace carom {

void BlockCountLabel::awake() {
  auto* sprite = gameObject()->getComponent<SpriteRenderer>();
  if (sprite == nullptr) sprite = gameObject()->addComponent<SpriteRenderer>();
  sprite->size = Vector2{kWidth, kHeight};
  sprite->setSortingLayerName(BlockNumberArt::sortingLayer());
  sprite->setEnabled(false);
}

SpriteRenderer* BlockCountLabel::renderer() const { return gameObject()->getComponent<SpriteRenderer>(); }

void BlockCountLabel::setNumber(int number) {
  number_ = number;
  SpriteRenderer* sprite = renderer();
  if (sprite == nullptr) return;
  sprite->setEnabled(number > 0);
  if (number > 0) sprite->sprite = BlockNumberArt::spriteFor(number, BlockNumberArt::Style::hitPoints);
}

bool BlockCountLabel::showsNumber() const {
  SpriteRenderer* sprite = renderer();
  return gameObject()->activeInHierarchy() && sprite != nullptr && sprite->enabled() && number_ > 0;
}

void BlockCountLabel::resetLook() {
  if (flash_) stopRoutine(*flash_);
  flash_.reset();
  if (SpriteRenderer* sprite = renderer()) sprite->color = Rgba::white();
  transform()->setLocalScale({1.0f, 1.0f, 1.0f});
}

void BlockCountLabel::flash(Rgba color, float seconds) {
  resetLook();
  Ref<BlockCountLabel> self(this);
  flash_ = AnimationHelper::lerpMe(this, seconds, [self, color](float t) {
    if (BlockCountLabel* label = self.get()) {
      if (SpriteRenderer* sprite = label->renderer()) sprite->color = Rgba::lerp(color, Rgba::white(), t);
    }
  });
}

}  // namespace carom
