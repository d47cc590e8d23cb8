/*
 * Builds the ball-pattern offer's two panels and its map button in code. Registration ties each
 * builder to its panel name; a builder then makes a card on the given root, adds the panel
 * component, and fills that component's references with the pieces it creates. The helpers at the
 * top keep the shared pieces alike in both panels. Texts created empty or with a placeholder are
 * left for the components to fill.
 */
#include "economy/offers/PatternOfferTemplates.h"

#include <utility>

#include "economy/offers/PatternOfferButtonIcon.h"
#include "economy/offers/PatternPurchasePanel.h"
#include "economy/offers/SpecialOfferWumbleCountdown.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelSlideTrack.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

Text* bold(Text* text) {
  text->fontStyle = kFontBold;
  return text;
}

// The banner hangs at the top of the card and takes no taps. The text gets a localisation key
// rather than a fixed string.
Text* title(Transform* card, const char* key) {
  Image* banner = PanelStyle::art("Banner", card, "shop_offer_banner", {880, 220}, {0, 480});
  banner->raycastTarget = false;
  Text* text = bold(PanelStyle::label("Title", banner->transform(), {760, 120}, {0, 10}, PanelStyle::kTitleSize,
                                      PanelStyle::kWhite));
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// Made without art, since the pattern differs from offer to offer; preserveAspect keeps whatever
// sprite is set later from being stretched to the given size.
Ref<Image> ball(Transform* card, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art("Ball", card, "", size, at);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return Ref<Image>(image);
}

// Returns only the amount label; the coin picture beside it never changes and needs no reference.
Ref<Text> coins(Transform* card, float y) {
  PanelStyle::art("Coin", card, "ui_coin", {90, 90}, {-90, y})->raycastTarget = false;
  return Ref<Text>(bold(PanelStyle::label("Coins", card, {240, 90}, {60, y}, 56, PanelStyle::kInk)));
}

// Hands back two things: the button through made, for binding the press, and its label as the
// result, for the price. The label may be null.
Text* priceButton(Transform* parent, Vector2 at, Button** made) {
  Button* buy = PanelStyle::button("Buy", parent, "", PanelStyle::kTeal, at);
  buy->gameObject()->getComponent<RectTransform>()->sizeDelta = {380, 140};
  *made = buy;
  Text* cost = buy->gameObject()->getComponentInChildren<Text>(true);
  if (cost != nullptr) bold(cost)->color = PanelStyle::kWhite;
  return cost;
}

// Buttons that slide up into place when their animator plays forward.
SimpleAnimator* slidingGroup(GameObject* group, Vector2 shown) {
  auto* animator = group->addComponent<SimpleAnimator>();
  animator->duration = 0.3f;
  auto* slide = group->addComponent<PanelSlideTrack>();
  slide->target = Ref<RectTransform>(group->getComponent<RectTransform>());
  slide->shownPosition = shown;
  // Hidden is 1400 units straight below shown: a group shown at y -450 waits at -1850.
  slide->hiddenPosition = {shown.x, shown.y - 1400.0f};
  return animator;
}

// Buying, "maybe later" and a tap on the backdrop are the ways out built here. The "maybe later"
// button sits in its own sliding group, so it can arrive after the rest.
void buildPurchasePanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1200});
  auto* panel = root.addComponent<PatternPurchasePanel>();
  Transform* at = card->transform();
  title(at, "pattern_offer_title");
  // The time left stands between the banner and a smaller ball.
  panel->countdownTimerText =
      Ref<Text>(bold(PanelStyle::label("Countdown", at, {760, 70}, {0, 330}, 52, PanelStyle::kCoral)));
  // Taking positions as centres, the banner ends at 480 - 110 = 370, the countdown spans 365 to
  // 295 and the ball starts at 160 + 125 = 285. There is little slack, so resizing one means
  // moving the others.
  panel->wumbleBallIcon = ball(at, {250, 250}, {0, 160});
  panel->bundleName = Ref<Text>(bold(PanelStyle::label("Name", at, {800, 90}, {0, -10}, 60, PanelStyle::kInk)));
  panel->coinCountDisplay = coins(at, -95);
  Button* buy = nullptr;
  panel->bundleCost = Ref<Text>(priceButton(at, {0, -260}, &buy));
  ScreenCards::bind(buy, panel, &PatternPurchasePanel::buyButtonWasPressed);
  GameObject* later = ScreenCards::group("MaybeLater", at, {500, 120}, {0, -450});
  Button* laterButton = PanelStyle::button("MaybeLaterButton", later->transform(), "", PanelStyle::kCoral, {0, 0});
  ScreenCards::bind(laterButton, panel, &PatternPurchasePanel::maybeLaterButtonWasPressed);
  panel->maybeLaterLabel = Ref<Text>(laterButton->gameObject()->getComponentInChildren<Text>(true));
  panel->maybeLaterOption = Ref<GameObject>(later);
  // The shown position repeats the one the group was created with; change both together, or the
  // animation will end somewhere else.
  panel->maybeLaterButtonAnimator = Ref<SimpleAnimator>(slidingGroup(later, {0, -450}));
  // A root without a "Backdrop" child leaves backgroundButton unset, and tapping outside the card
  // then closes nothing.
  if (Transform* backdrop = root.transform()->find("Backdrop")) {
    auto* background = backdrop->gameObject()->addComponent<Button>();
    background->onClick().connect([] { MenuController::popUI(); });
    panel->backgroundButton = Ref<Button>(background);
  }
}

// Differs from the purchase panel in having an upsell line, no countdown and a larger ball. Both
// buttons share one group and so slide in together.
void buildLastChancePanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1200});
  auto* panel = root.addComponent<PatternLastChancePanel>();
  Transform* at = card->transform();
  title(at, "pattern_last_chance_title");
  panel->wumbleBallIcon = ball(at, {300, 300}, {0, 200});
  panel->bundleName = Ref<Text>(bold(PanelStyle::label("Name", at, {800, 90}, {0, 10}, 60, PanelStyle::kInk)));
  panel->coinCountDisplay = coins(at, -80);
  panel->upsellText = Ref<Text>(PanelStyle::label("Upsell", at, {800, 90}, {0, -170}, 44, PanelStyle::kInk));
  // The buttons are placed relative to this group: 80 and -90 inside it come to -300 and -470 on
  // the card.
  GameObject* buttons = ScreenCards::group("Buttons", at, {800, 340}, {0, -380});
  Button* buy = nullptr;
  panel->bundleCost = Ref<Text>(priceButton(buttons->transform(), {0, 80}, &buy));
  ScreenCards::bind(buy, panel, &PatternLastChancePanel::buyButtonWasPressed);
  Button* gone = PanelStyle::button("OfferGone", buttons->transform(), "", PanelStyle::kCoral, {0, -90});
  gone->gameObject()->getComponent<RectTransform>()->sizeDelta = {500, 120};
  panel->confirmButtonText = Ref<Text>(gone->gameObject()->getComponentInChildren<Text>(true));
  ScreenCards::bind(gone, panel, &PatternLastChancePanel::confirmOfferGoneButtonWasPressed);
  panel->buttonAnimator = Ref<SimpleAnimator>(slidingGroup(buttons, {0, -380}));
}

}  // namespace

// Adds only the builders; no panel is created here.
void PatternOfferTemplates::registerAll() {
  Templates::add(PatternPurchasePanel::kPanelName, buildPurchasePanel);
  Templates::add(PatternLastChancePanel::kPanelName, buildLastChancePanel);
}

// The badge carries the icon lookup, the countdown and the press handler, while the ball picture
// is a child that can be hidden without hiding the button.
void PatternOfferTemplates::buildMapButton(Transform* slot, std::function<void()> pressed) {
  Image* badge = PanelStyle::art("BallOfferButton", slot, "shop_offer_badge", {200, 200}, {0, 0});
  RectTransform* rect = badge->gameObject()->getComponent<RectTransform>();
  // Anchored to the middle of the slot's right edge, so the offset of 130 inwards and 320 up holds
  // at any slot width.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
  rect->setAnchoredPosition({-130, 320});
  Image* ballIcon = PanelStyle::art("Ball", badge->transform(), "", {140, 140}, {0, 0});
  ballIcon->preserveAspect = true;
  ballIcon->raycastTarget = false;
  badge->gameObject()->addComponent<PatternOfferButtonIcon>()->patternIcon = Ref<Image>(ballIcon);
  Text* caption = bold(PanelStyle::label("Caption", badge->transform(), {230, 56}, {0, 96}, 40, PanelStyle::kWhite));
  caption->gameObject()->addComponent<LocalizedUIText>()->key = "special_offer_callout";
  auto* countdown = badge->gameObject()->addComponent<SpecialOfferWumbleCountdown>();
  countdown->countdownTimerText =
      Ref<Text>(bold(PanelStyle::label("Countdown", badge->transform(), {230, 56}, {0, -104}, 40, PanelStyle::kWhite)));
  badge->gameObject()->addComponent<Button>()->onClick().connect(std::move(pressed));
}

}  // namespace carom
