/*
 * Builds the button's objects under the given slot and hands the icon and the countdown label to
 * the SpecialOfferCalloutButton component, which fills them while it is enabled.
 */
#include "economy/offers/SpecialOfferCalloutTemplate.h"

#include "economy/offers/SpecialOfferCalloutButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {

SpecialOfferCalloutButton* SpecialOfferCalloutTemplate::build(Transform* slot) {
  Image* badge = PanelStyle::art("OfferButton", slot, "shop_offer_badge", {200, 200}, {0, 0});
  RectTransform* rect = badge->gameObject()->getComponent<RectTransform>();
  // Both anchors sit at the middle of the parent's right edge, so the position below means 130
  // units in from that edge and 320 up, whatever the screen width.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
  rect->setAnchoredPosition({-130, 320});
  auto* callout = badge->gameObject()->addComponent<SpecialOfferCalloutButton>();
  Image* icon = PanelStyle::art("Icon", badge->transform(), "", {130, 130}, {0, 10});
  // The icon lies over the badge, so it must let touches through to the button on the badge.
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  callout->offerIcon = Ref<Image>(icon);
  Text* caption = PanelStyle::label("Caption", badge->transform(), {230, 56}, {0, 96}, 40, PanelStyle::kWhite);
  caption->fontStyle = kFontBold;
  caption->gameObject()->addComponent<LocalizedUIText>()->key = "special_offer_callout";
  Text* countdown = PanelStyle::label("Countdown", badge->transform(), {230, 56}, {0, -104}, 40, PanelStyle::kWhite);
  countdown->fontStyle = kFontBold;
  callout->countdownTimerText = Ref<Text>(countdown);
  ScreenCards::bind(badge->gameObject()->addComponent<Button>(), callout, &SpecialOfferCalloutButton::buttonWasPressed);
  return callout;
}

}  // namespace carom
