/*
 * Keeps a block's number and its running tint here, and leaves the drawing to a
 * BlockNumberRenderer on the same object, which is looked up again on each use.
 */
#include "playfield/blocks/BlockCountLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockNumberRenderer.h"

namespace carom {

void BlockCountLabel::awake() {
  auto* art = gameObject()->getComponent<BlockNumberRenderer>();
  if (art == nullptr) art = gameObject()->addComponent<BlockNumberRenderer>();
  art->size = Vector2{kWidth, kHeight};
  art->setSortingLayerName(BlockNumberArt::sortingLayer());
  art->setEnabled(false);
}

BlockNumberRenderer* BlockCountLabel::renderer() const { return gameObject()->getComponent<BlockNumberRenderer>(); }

void BlockCountLabel::setNumber(int number) {
  // Stored before the renderer check, so number() returns the latest value, even 0 or below, when
  // nothing can be drawn.
  number_ = number;
  BlockNumberRenderer* art = renderer();
  if (art == nullptr) return;
  art->setEnabled(number > 0);
  if (number > 0) art->show(number, BlockNumberArt::Style::hitPoints);
}

bool BlockCountLabel::showsNumber() const {
  BlockNumberRenderer* art = renderer();
  return gameObject()->activeInHierarchy() && art != nullptr && art->enabled() && number_ > 0;
}

void BlockCountLabel::resetLook() {
  // Stopped before the colour is reset, or the fade's next step would tint the label again.
  if (flash_) stopRoutine(*flash_);
  flash_.reset();
  if (BlockNumberRenderer* art = renderer()) art->color = Rgba::white();
  transform()->setLocalScale({1.0f, 1.0f, 1.0f});
}

void BlockCountLabel::flash(Rgba color, float seconds) {
  // Ends an earlier fade so two never write the colour together; this also puts the scale back to
  // 1.
  resetLook();
  Ref<BlockCountLabel> self(this);
  flash_ = AnimationHelper::lerpMe(this, seconds, [self, color](float t) {
    if (BlockCountLabel* label = self.get()) {
      if (BlockNumberRenderer* art = label->renderer()) art->color = Rgba::lerp(color, Rgba::white(), t);
    }
  });
}

}  // namespace carom
