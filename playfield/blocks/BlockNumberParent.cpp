#include "playfield/blocks/BlockNumberParent.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockDamageUI.h"

namespace carom {

void BlockNumberParent::start() {
  Ref<BlockNumberParent> self(this);
  AnimationHelper::playAfterFrames(this, 2, [self] {
    BlockNumberParent* layer = self.get();
    if (layer == nullptr) return;
    for (int i = 0; i < layer->preloadDamageCount; ++i) {
      BlockDamageUI* number = layer->makeDamageUI();
      number->gameObject()->setActive(false);
      returnBlockDamageUIToPool(number);
    }
  });
}

BlockCountLabel* BlockNumberParent::nextBlockCountLabel() {
  BlockNumberParent* layer = instance();
  if (layer == nullptr) return nullptr;
  GameObject* label = GameObject::create("block count label", layer->transform());
  return label->addComponent<BlockCountLabel>();
}

BlockDamageUI* BlockNumberParent::makeDamageUI() {
  return GameObject::create("block damage", transform())->addComponent<BlockDamageUI>();
}

BlockDamageUI* BlockNumberParent::nextBlockDamageUI() {
  BlockNumberParent* layer = instance();
  if (layer == nullptr) return nullptr;
  while (!layer->damageQueue_.empty()) {
    BlockDamageUI* idle = layer->damageQueue_.front().get();
    layer->damageQueue_.pop_front();
    if (idle != nullptr) return idle;
  }
  return layer->makeDamageUI();
}

void BlockNumberParent::returnBlockDamageUIToPool(BlockDamageUI* number) {
  BlockNumberParent* layer = instance();
  if (layer == nullptr || number == nullptr) return;
  layer->damageQueue_.emplace_back(number);
}

void BlockNumberParent::showBlockNumbers(bool show) {
  if (BlockNumberParent* layer = instance()) layer->gameObject()->setActive(show);
}

}  // namespace carom
