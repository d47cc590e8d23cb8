/*
 * Builds the coin strip in code and keeps its number in step with the director's coin count. The
 * static build makes the plate, coin, label, animator and slide track on one parent, and update
 * then polls the count every frame but touches the label only when the number has changed.
 */
#include "economy/shop/ShopCoinStrip.h"

#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

SimpleAnimator* ShopCoinStrip::build(Transform* parent, Vector2 position) {
  Image* plate = PanelStyle::art("CoinStrip", parent, "shop_coin_strip", {520, 110}, {0, 0});
  plate->color = PanelStyle::kWhite;
  plate->raycastTarget = false;
  RectTransform* rect = plate->gameObject()->getComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->setAnchoredPosition(position);
  PanelStyle::art("Coin", plate->transform(), "ui_coin", {80, 80}, {-170, 0})->raycastTarget = false;
  auto* strip = plate->gameObject()->addComponent<ShopCoinStrip>();
  Text* count = PanelStyle::label("Count", plate->transform(), {320, 90}, {50, 0}, 60, PanelStyle::kInk);
  count->fontStyle = kFontBold;
  strip->countLabel = Ref<Text>(count);
  auto* animator = plate->gameObject()->addComponent<SimpleAnimator>();
  animator->duration = 0.3f;
  auto* slide = plate->gameObject()->addComponent<PanelSlideTrack>();
  slide->target = Ref<RectTransform>(rect);
  slide->shownPosition = position;
  // The hidden place is 300 units above the shown one: the shop's y of -410 gives -110.
  slide->hiddenPosition = {position.x, position.y + 300.0f};
  return animator;
}

void ShopCoinStrip::update() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const int coins = director ? director->coinCount() : 0;
  // The field starts at -1, so the first update writes the label even for 0 coins, which is also
  // the count without a director.
  if (coins == shown_) return;
  shown_ = coins;
  if (Text* label = countLabel.get()) label->text = std::to_string(coins);
}

}  // namespace carom
