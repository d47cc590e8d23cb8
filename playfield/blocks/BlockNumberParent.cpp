/*
 * Supplies the count labels, damage numbers and bonus pop-ups that float over the board, each
 * created as a child of the layer object. Damage numbers and the two sizes of pop-up go round
 * through three queues: a request takes from the front, a return appends to the back, and an empty
 * queue leads to a new object. Without a layer instance the requests give null and the other
 * static calls do nothing. Taking and returning leave an object's active state alone; only the
 * preload switches its objects off.
 */
#include "playfield/blocks/BlockNumberParent.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockBonusUI.h"
#include "playfield/blocks/BlockCountLabel.h"
#include "playfield/blocks/BlockDamageUI.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {

void BlockNumberParent::start() {
  Ref<BlockNumberParent> self(this);
  // The preload waits two frames, and the layer may be gone by then, so the callback holds a Ref
  // and stops when it is empty.
  AnimationHelper::playAfterFrames(this, 2, [self] {
    BlockNumberParent* layer = self.get();
    if (layer == nullptr) return;
    for (int i = 0; i < layer->preloadDamageCount; ++i) {
      BlockDamageUI* number = layer->makeDamageUI();
      number->gameObject()->setActive(false);
      returnBlockDamageUIToPool(number);
    }
    for (int i = 0; i < layer->preloadBonusCount; ++i) {
      // preloadBonusCount applies to each size: the default 50 makes 50 big and 50 small pop-ups,
      // 100 in all.
      for (bool small : {false, true}) {
        BlockBonusUI* popUp = layer->makeBonusUI(small);
        popUp->gameObject()->setActive(false);
        (small ? layer->smallBonusQueue_ : layer->bonusQueue_).emplace_back(popUp);
      }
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
  // A queued number may have been destroyed while idle; its Ref then gives null, so it is dropped
  // and the next one tried.
  while (!layer->damageQueue_.empty()) {
    BlockDamageUI* idle = layer->damageQueue_.front().get();
    layer->damageQueue_.pop_front();
    if (idle != nullptr) return idle;
  }
  return layer->makeDamageUI();
}

// Queues the number as it stands, without checking whether it is already queued. Return each
// number once per use, or two callers will be handed the same object.
void BlockNumberParent::returnBlockDamageUIToPool(BlockDamageUI* number) {
  BlockNumberParent* layer = instance();
  if (layer == nullptr || number == nullptr) return;
  layer->damageQueue_.emplace_back(number);
}

BlockBonusUI* BlockNumberParent::makeBonusUI(bool small) {
  auto* popUp = GameObject::create(small ? "small bonus" : "bonus", transform())->addComponent<BlockBonusUI>();
  // Marks which size this pop-up is. The two return calls don't compare it with their queue, so
  // the caller has to pick the matching one.
  popUp->isSmallBonusUI = small;
  return popUp;
}

BlockBonusUI* BlockNumberParent::nextBonus(bool small) {
  BlockNumberParent* layer = instance();
  if (layer == nullptr) return nullptr;
  auto& queue = small ? layer->smallBonusQueue_ : layer->bonusQueue_;
  while (!queue.empty()) {
    BlockBonusUI* idle = queue.front().get();
    queue.pop_front();
    if (idle != nullptr) return idle;
  }
  return layer->makeBonusUI(small);
}

BlockBonusUI* BlockNumberParent::nextBlockBonusUI() { return nextBonus(false); }

BlockBonusUI* BlockNumberParent::nextSmallBlockBonusUI() { return nextBonus(true); }

void BlockNumberParent::returnBlockBonusUIToPool(BlockBonusUI* popUp) {
  BlockNumberParent* layer = instance();
  if (layer != nullptr && popUp != nullptr) layer->bonusQueue_.emplace_back(popUp);
}

void BlockNumberParent::returnSmallBlockBonusUIToPool(BlockBonusUI* popUp) {
  BlockNumberParent* layer = instance();
  if (layer != nullptr && popUp != nullptr) layer->smallBonusQueue_.emplace_back(popUp);
}

// Builds the text first, then takes a pop-up of the wanted size, places it, fills it and moves it
// last among its siblings.
void BlockNumberParent::pop(bool small, std::string_view titleKey, std::string_view amountKey, int amount,
                            const Transform& source) {
  const BlockWorld& world = BlockWorld::current();
  const std::string title = world.stringForKey(titleKey);
  std::string amountText = world.stringForKey(amountKey);
  const std::string figure = std::to_string(amount);
  // Replaces every "<1>", three characters long, and resumes the search behind the inserted
  // figure: with amount 25, "<1> + <1>" becomes "25 + 25".
  for (auto at = amountText.find("<1>"); at != std::string::npos; at = amountText.find("<1>", at + figure.size()))
    amountText.replace(at, 3, figure);
  BlockBonusUI* popUp = nextBonus(small);
  if (popUp == nullptr) return;
  const Vector3 where = source.position();
  // Only x and y come from the source; the pop-up keeps its own z, and with it its depth in the
  // layer.
  popUp->transform()->setPosition({where.x, where.y, popUp->transform()->position().z});
  popUp->show(title, amountText);
  popUp->transform()->setAsLastSibling();
}

void BlockNumberParent::popBigBonus(std::string_view titleKey, std::string_view amountKey, int amount,
                                    const Transform& source) {
  pop(false, titleKey, amountKey, amount, source);
}

void BlockNumberParent::popSmallBonus(std::string_view titleKey, std::string_view amountKey, int amount,
                                      const Transform& source) {
  pop(true, titleKey, amountKey, amount, source);
}

// Switches the layer object itself, so everything parented to it is hidden or shown together.
void BlockNumberParent::showBlockNumbers(bool show) {
  if (BlockNumberParent* layer = instance()) layer->gameObject()->setActive(show);
}

}  // namespace carom
