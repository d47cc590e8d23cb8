/*
 * Builds the two heart panels and the shared heart bar in code. registerAll hands the two build
 * functions to Templates under the panels' own names. Each function lays out a card on the given
 * root, adds the panel component there, and then binds the buttons to that component and fills its
 * references. The component therefore has to exist before the first bind.
 */
#include "economy/hearts/HeartPanelTemplates.h"

#include "economy/hearts/LifeDisplayBar.h"
#include "economy/hearts/RefillAwardPanel.h"
#include "economy/hearts/RefillPanel.h"
#include "economy/store/ShopBundleButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/ScreenCards.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Returns the text it was given, so a call can wrap PanelStyle::label and the result can still be
// chained or stored.
Text* bold(Text* text, const char* content) {
  text->text = content;
  text->fontStyle = kFontBold;
  return text;
}

void buildRefillPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1100});
  auto* panel = root.addComponent<RefillPanel>();
  Transform* at = card->transform();
  bold(PanelStyle::label("Title", at, {800, 120}, {0, 440}, PanelStyle::kTitleSize, PanelStyle::kCoral), "")
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "refill_title";
  // The panel shows the same bar that other screens get from heartBar, so a change to its layout
  // there changes this card as well.
  panel->lifeBar = Ref<LifeDisplayBar>(HeartPanelTemplates::heartBar(at, {0, 250}));

  // This group and RefillFirstTime below have the same size and position, so they would cover each
  // other if both were active. The panel gets a reference to each whole group, and one setActive
  // call is enough to switch all of its contents.
  GameObject* now = ScreenCards::group("RefillNow", at, {800, 500}, {0, -120});
  PanelStyle::label("Offer", now->transform(), {760, 100}, {0, 170}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "refill_offer";
  PanelStyle::art("Coin", now->transform(), "ui_coin", {90, 90}, {-80, 60});
  Text* price = bold(PanelStyle::label("Price", now->transform(), {240, 100}, {60, 60}, PanelStyle::kTitleSize,
                                       PanelStyle::kInk),
                     "100");
  panel->priceText = Ref<Text>(price);
  Button* refill = PanelStyle::button("Refill", now->transform(), "Refill", PanelStyle::kTeal, {0, -80});
  ScreenCards::bind(refill, panel, &RefillPanel::buyButtonWasPressed);
  panel->refillButton = Ref<Button>(refill);
  panel->refillNow = Ref<GameObject>(now);

  GameObject* free = ScreenCards::group("RefillFirstTime", at, {800, 500}, {0, -120});
  PanelStyle::label("Gift", free->transform(), {760, 160}, {0, 120}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "refill_first_free";
  // The free button runs the same handler as the paid one, so RefillPanel::buyButtonWasPressed has
  // to serve both cases.
  ScreenCards::bind(PanelStyle::button("Free", free->transform(), "Free!", PanelStyle::kGold, {0, -80}), panel,
       &RefillPanel::buyButtonWasPressed);
  panel->refillFirstTime = Ref<GameObject>(free);

  Button* advert = PanelStyle::button("AdvertHeart", at, "Watch for 1", PanelStyle::kCoral, {0, -420});
  ScreenCards::bind(advert, panel, &RefillPanel::adLifeButtonWasPressed);
  // The reference is to the button's whole object, so hiding it takes the caption away too.
  panel->adRefillParent = Ref<GameObject>(advert->gameObject());

  Button* packButton = PanelStyle::button("StarterPack", at, "", PanelStyle::kGold, {0, -420});
  ShopBundleButton* pack = ShopBundleButton::addTo(*packButton, "shop");
  // This press goes to the bundle button's own handler and not to the refill panel, which only
  // keeps a reference to the bundle.
  ScreenCards::bind(packButton, pack, &ShopBundleButton::buyButtonWasPressed);
  panel->starterPack = Ref<ShopBundleButton>(pack);
}

void buildRefillAwardPanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 700});
  auto* panel = root.addComponent<RefillAwardPanel>();
  bold(PanelStyle::label("Title", card->transform(), {800, 120}, {0, 230}, PanelStyle::kTitleSize, PanelStyle::kTeal), "")
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "refill_award_title";
  // The heart takes no raycasts, so a tap on it reaches what lies behind it.
  PanelStyle::art("Heart", card->transform(), "ui_heart", {240, 220}, {0, 20})->raycastTarget = false;
  Button* playOn = PanelStyle::button("OK", card->transform(), "Play on", PanelStyle::kTeal, {0, -230});
  // A long caption ("Weiterspielen") shrinks to stay on one line rather than break inside the word.
  if (Text* caption = playOn->gameObject()->getComponentInChildren<Text>(true)) {
    // The largest size is the caption's own font size, so best fit can only shrink the text, down
    // to 24, and a short caption keeps its normal look.
    caption->resizeTextForBestFit = true;
    caption->resizeTextMaxSize = caption->fontSize;
    caption->resizeTextMinSize = 24;
    caption->horizontalOverflowWrap = false;
  }
  // The template argument names the base class because panelDidTap belongs to AwardPanelBase while
  // the pointer is to RefillAwardPanel.
  ScreenCards::bind<AwardPanelBase>(playOn, panel, &AwardPanelBase::panelDidTap);
  // A tap anywhere closes it too, and keys and controllers start on it.
  ScreenCards::bind<AwardPanelBase>(root.addComponent<Button>(), panel, &AwardPanelBase::panelDidTap);
}

}  // namespace

// Returns the bar with its picture and both labels assigned, but leaves heartAnimator alone. The
// heart is 150 wide at -150 and so ends at -75; the label is 300 wide at 90 and starts at -60,
// which leaves a gap of 15 between them.
LifeDisplayBar* HeartPanelTemplates::heartBar(Transform* parent, Vector2 position) {
  GameObject* root = ScreenCards::group("LifeBar", parent, {520, 150}, position);
  auto* bar = root->addComponent<LifeDisplayBar>();
  Image* heart = PanelStyle::art("Heart", root->transform(), "ui_heart", {150, 138}, {-150, 0});
  heart->raycastTarget = false;
  bar->heartDisplay = Ref<Image>(heart);
  // The count is a child of the heart picture, so it scales together with the heart when the bar
  // pops it.
  Text* count =
      bold(PanelStyle::label("Count", heart->transform(), {140, 110}, {0, 6}, PanelStyle::kTitleSize, PanelStyle::kWhite),
           "");
  bar->lifeCountText = Ref<Text>(count);
  bar->nextLifeLabel = Ref<Text>(
      PanelStyle::label("NextLife", root->transform(), {300, 110}, {90, 0}, PanelStyle::kBodySize, PanelStyle::kInk));
  return bar;
}

void HeartPanelTemplates::registerAll() {
  Templates::add(RefillPanel::kPanelName, buildRefillPanel);
  Templates::add(RefillAwardPanel::kPanelName, buildRefillAwardPanel);
}

}  // namespace carom
