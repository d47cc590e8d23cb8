/*
 * Shows a pooled bonus pop-up, runs its swell and fade, and hands it back to the queue it came
 * from.
 */
#include "playfield/blocks/BlockBonusUI.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockNumberArt.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "engine/random/CosmeticRandom.h"

namespace carom {

void BlockBonusUI::awake() {
  auto* sprite = gameObject()->addComponent<SpriteRenderer>();
  sprite->setSortingLayerName(BlockNumberArt::sortingLayer());
  levelReset_ = NotificationServer::instance().subscribe(gameObject(), "LevelDidReset",
                                                        NotificationServer::SimpleAction([this] {
                                                          // An inactive pop-up is already back in its queue,
                                                          // so finishing it here would return it twice.
                                                          if (gameObject()->activeSelf()) finish();
                                                        }));
}

void BlockBonusUI::show(const std::string&, const std::string& amountText) {
  gameObject()->setActive(true);
  transform()->setLocalRotation(CosmeticRandom::range(-randomZExtent, randomZExtent));
  shown_ = AsciiCase::toLower(amountText);
  auto* sprite = gameObject()->getComponent<SpriteRenderer>();
  sprite->sprite = BlockNumberArt::spriteForText(shown_, BlockNumberArt::Style::bonus);
  const float height = isSmallBonusUI ? 0.7f : 1.1f;
  // The width grows with the text but is at least twice the height: three characters give 1.83,
  // raised to 2.0, and five give 2.83 times the height.
  sprite->size = Vector2{height * std::max(2.0f, static_cast<float>(shown_.size()) * 0.5f + 0.33f), height};
  Ref<BlockBonusUI> self(this);
  pop_ = AnimationHelper::lerpMe(
      this, kDuration,
      [self](float t) {
        if (BlockBonusUI* popUp = self.get()) {
          // The scale goes from 0.6 to full size in the first quarter of the time. The colour
          // stays opaque until t is 0.7, then fades; at 0.85 alpha is 0.5.
          const float s = 0.6f + 0.4f * std::min(1.0f, t * 4.0f);
          popUp->transform()->setLocalScale({s, s, 1.0f});
          popUp->gameObject()->getComponent<SpriteRenderer>()->color =
              Rgba::white().withAlpha(t < 0.7f ? 1.0f : (1.0f - t) / 0.3f);
        }
      },
      [self] {
        if (BlockBonusUI* popUp = self.get()) popUp->finish();
      });
}

void BlockBonusUI::finish() {
  // The routine stops before the pop-up is queued, so an old fade cannot act on its next showing.
  if (pop_) stopRoutine(*pop_);
  pop_.reset();
  gameObject()->setActive(false);
  if (isSmallBonusUI) {
    BlockNumberParent::returnSmallBlockBonusUIToPool(this);
  } else {
    BlockNumberParent::returnBlockBonusUIToPool(this);
  }
}

}  // namespace carom
