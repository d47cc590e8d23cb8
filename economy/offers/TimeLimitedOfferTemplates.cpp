/*
 * Builds the timed offer's panel and map button in code and wires the parts into the public fields
 * of their components. registerAll only stores buildPanel as a recipe under the panel's name,
 * while buildMapButton builds straight into the slot it is given. Pictures that depend on the
 * offer are created with empty art, which the components fill in when they are shown.
 */
#include "economy/offers/TimeLimitedOfferTemplates.h"

#include "economy/offers/TimeLimitedOfferCalloutButton.h"
#include "economy/offers/TimeLimitedOfferPanel.h"
#include "economy/shop/ShopTemplates.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

Text* bold(Text* text) {
  text->fontStyle = kFontBold;
  return text;
}

Ref<Image> picture(const char* name, Transform* parent, const char* art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  image->preserveAspect = true;
  // Keeps the picture from taking presses, so they reach the control it lies on.
  image->raycastTarget = false;
  return Ref<Image>(image);
}

void buildPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth + 80, 1440});
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<TimeLimitedOfferPanel>();
  Transform* at = card->transform();

  Image* banner = PanelStyle::art("Banner", at, "shop_offer_banner", {880, 220}, {0, 610});
  banner->raycastTarget = false;
  Text* title = bold(PanelStyle::label("Title", banner->transform(), {760, 120}, {0, 10}, PanelStyle::kTitleSize,
                                       PanelStyle::kWhite));
  title->gameObject()->addComponent<LocalizedUIText>()->key = "time_limited_offer_title";
  panel->countdownTimerText =
      Ref<Text>(bold(PanelStyle::label("Countdown", at, {820, 80}, {0, 460}, 52, PanelStyle::kCoral)));

  // The decoration and the header share one position. The decoration is created first so that the
  // header, a later sibling, is drawn over it.
  panel->decorationImage = picture("Decoration", at, "", {460, 380}, {0, 250});
  panel->headerImage = picture("Header", at, "", {320, 320}, {0, 250});
  panel->bundleName = Ref<Text>(bold(PanelStyle::label("Name", at, {840, 90}, {0, 50}, 64, PanelStyle::kInk)));
  panel->bundleUpsell = Ref<Text>(PanelStyle::label("Upsell", at, {840, 80}, {0, -30}, 44, PanelStyle::kInk));

  // The coin and its count sit in a group of their own because the panel hides both at once,
  // through coinCountParent, when the item gives no coins.
  GameObject* coins = ScreenCards::group("Coins", at, {300, 160}, {-280, -170});
  picture("Coin", coins->transform(), "ui_coin", {110, 110}, {-80, 0});
  panel->coinCountDisplay =
      Ref<Text>(bold(PanelStyle::label("Count", coins->transform(), {180, 100}, {70, 0}, 60, PanelStyle::kInk)));
  panel->coinCountParent = Ref<GameObject>(coins);

  RectTransform* rows = RectTransform::create("Rows", at);
  rows->anchorMin = rows->anchorMax = {0.5f, 0.5f};
  rows->sizeDelta = {560, 160};
  // Beside the coins without overlap: the coin group, 300 wide at -280, ends at -130, and this
  // row, 560 wide at 150, begins at 150 - 280 = -130.
  rows->setAnchoredPosition({150, -170});
  auto* layout = rows->gameObject()->addComponent<HorizontalLayoutGroup>();
  layout->childAlignment = TextAnchor::MiddleCenter;
  // With size control and expansion off, the layout only places its children, and each keeps the
  // 180 by 140 set on the row below.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // This row is the template for the panel's pool. It is sized before it is handed over, and made
  // inactive so that it doesn't appear as a blank reward itself.
  GameObject* row = instantiate(ShopTemplates::kRewardRow, rows->transform());
  row->setName("Reward");
  row->getComponent<RectTransform>()->sizeDelta = {180, 140};
  panel->bundleDisplayTemplate = Ref<BundleDisplayItem>(row->getComponent<BundleDisplayItem>());
  row->setActive(false);

  // Grouped so that patternParent can hide the ball when the bundle has no pattern.
  GameObject* pattern = ScreenCards::group("Pattern", at, {220, 220}, {0, -360});
  panel->wumbleBallIcon = picture("Ball", pattern->transform(), "", {200, 200}, {0, 0});
  panel->patternParent = Ref<GameObject>(pattern);

  Button* buy = PanelStyle::button("Buy", at, "", PanelStyle::kTeal, {0, -570});
  buy->gameObject()->getComponent<RectTransform>()->sizeDelta = {420, 140};
  // The button's own label serves as the price text, which is why it is created empty. If no label
  // is found, bundleCost stays empty and the purchase popup asks the store for the price.
  Text* cost = buy->gameObject()->getComponentInChildren<Text>(true);
  if (cost != nullptr) bold(cost)->color = PanelStyle::kWhite;
  panel->bundleCost = Ref<Text>(cost);
  ScreenCards::bind(buy, panel, &TimeLimitedOfferPanel::buyButtonWasPressed);
}

}  // namespace

// Uses the same constant that showTimedOfferToPurchase opens, so the recipe and the request can't
// drift apart.
void TimeLimitedOfferTemplates::registerAll() { Templates::add(TimeLimitedOfferPanel::kPanelName, buildPanel); }

void TimeLimitedOfferTemplates::buildMapButton(Transform* slot) {
  Image* badge = PanelStyle::art("TimedOfferButton", slot, "shop_offer_badge", {200, 200}, {0, 0});
  RectTransform* rect = badge->gameObject()->getComponent<RectTransform>();
  // Anchored to the middle of the slot's right edge. The centre lies 130 in from that edge, so the
  // 200 wide badge leaves a gap of 130 - 100 = 30.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
  rect->setAnchoredPosition({-130, 320});
  auto* callout = badge->gameObject()->addComponent<TimeLimitedOfferCalloutButton>();
  callout->offerIcon = picture("Icon", badge->transform(), "", {130, 130}, {0, 10});
  // The badge reaches 100 above and below its centre, so the caption at 96 and the countdown at
  // -104 straddle its top and bottom edges.
  Text* caption = bold(PanelStyle::label("Caption", badge->transform(), {230, 56}, {0, 96}, 40, PanelStyle::kWhite));
  caption->gameObject()->addComponent<LocalizedUIText>()->key = "special_offer_callout";
  callout->countdownTimerText =
      Ref<Text>(bold(PanelStyle::label("Countdown", badge->transform(), {230, 56}, {0, -104}, 40, PanelStyle::kWhite)));
  // The button goes on the badge itself. The icon on top has raycasts off, so a press there still
  // counts.
  ScreenCards::bind(badge->gameObject()->addComponent<Button>(), callout,
                    &TimeLimitedOfferCalloutButton::timeLimitedOfferButtonWasPressed);
}

}  // namespace carom
