/*
 * Lays out the advert screens in code: the panel around an interstitial, the offer of a video on
 * the last life, and a banner offering coins. The two panels are registered as recipes, while the
 * banner is built straight into a parent. Each builder adds the component that drives its screen,
 * gives it Refs to the parts it works with and binds the buttons to its methods, so a component
 * has to exist before its buttons are bound.
 */
#include "screens/adverts/AdvertScreenTemplates.h"

#include "economy/hearts/HeartPanelTemplates.h"
#include "economy/hearts/LifeDisplayBar.h"
#include "economy/store/ShopBundleButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/adverts/EarnCoinsAdOffer.h"
#include "screens/adverts/InterstitialPresentationPanel.h"
#include "screens/adverts/LastLifeAdPanel.h"
#include "services/adverts/InterstitialPresentation.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Makes a plain label and adds a LocalizedUIText holding the key, so the wording is looked up
// rather than written into the layout.
Text* keyedLabel(const char* name, Transform* parent, const char* key, Vector2 size, Vector2 position, int fontSize,
                 Rgba colour, bool bold = false) {
  Text* text = PanelStyle::label(name, parent, size, position, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  if (bold) text->fontStyle = kFontBold;
  return text;
}

// Builds two groups of the same size in the same place, 860 by 1100 on a card 1200 high. They
// would overlap if both were active, so PreAd starts on and PostAd is switched off at the end; the
// panel holds a Ref to each.
void buildInterstitialPresentation(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {PanelStyle::kCardWidth, 1200}, true);
  auto* panel = root.addComponent<InterstitialPresentationPanel>();
  Transform* at = card->transform();

  GameObject* before = ScreenCards::group("PreAd", at, {860, 1100}, {0, 0});
  keyedLabel("Title", before->transform(), "advert_upsell_title", {800, 130}, {0, 360}, PanelStyle::kTitleSize,
             PanelStyle::kCoral, true);
  keyedLabel("Message", before->transform(), "advert_upsell_body", {780, 300}, {0, 80}, PanelStyle::kBodySize,
             PanelStyle::kInk);
  // Decoration only: with raycasts off it takes no touches, as with the other art in these
  // layouts.
  PanelStyle::art("Dots", before->transform(), "ui_wait_dots", {240, 80}, {0, -200})->raycastTarget = false;
  panel->preAdStuff = Ref<GameObject>(before);

  GameObject* after = ScreenCards::group("PostAd", at, {860, 1100}, {0, 0});
  keyedLabel("Title", after->transform(), "advert_upsell_thanks", {800, 130}, {0, 400}, PanelStyle::kTitleSize,
             PanelStyle::kTeal, true);
  keyedLabel("Message", after->transform(), "advert_upsell_no_ads", {780, 260}, {0, 170}, PanelStyle::kBodySize - 6,
             PanelStyle::kInk);
  Button* packButton = PanelStyle::button("StarterPack", after->transform(), "", PanelStyle::kGold, {0, -90});
  // The pack's press goes to the ShopBundleButton on the button itself, while the Shop button
  // below calls the panel.
  ShopBundleButton* pack = ShopBundleButton::addTo(*packButton, "upsell");
  ScreenCards::bind(packButton, pack, &ShopBundleButton::buyButtonWasPressed);
  panel->starterPack = Ref<ShopBundleButton>(pack);
  ScreenCards::bind(PanelStyle::button("Shop", after->transform(), "main_menu_shop", PanelStyle::kTeal, {0, -330}),
                    panel, &InterstitialPresentationPanel::shopWasPressed);
  panel->postAdStuff = Ref<GameObject>(after);
  after->setActive(false);
}

// Positions count from the middle of the card, with negative values below it. The two buttons
// share the height -430 and sit 190 to either side, so their centres are 380 apart.
void buildLastLifeAd(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {PanelStyle::kCardWidth, 1200}, true);
  auto* panel = root.addComponent<LastLifeAdPanel>();
  Transform* at = card->transform();
  keyedLabel("Title", at, "advert_last_life_title", {800, 130}, {0, 470}, PanelStyle::kTitleSize, PanelStyle::kCoral,
             true);
  panel->lifeBar = Ref<LifeDisplayBar>(HeartPanelTemplates::heartBar(at, {0, 300}));
  PanelStyle::art("Character", at, "screens_character", {300, 300}, {0, 60})->raycastTarget = false;
  keyedLabel("Message", at, "advert_last_life_body", {780, 220}, {0, -180}, PanelStyle::kBodySize, PanelStyle::kInk);
  ScreenCards::bind(PanelStyle::button("Watch", at, "advert_watch_video", PanelStyle::kCoral, {190, -430}), panel,
                    &LastLifeAdPanel::watchAdWasPressed);
  ScreenCards::bind(PanelStyle::button("NoThanks", at, "advert_no_thanks", PanelStyle::kTeal, {-190, -430}), panel,
                    &LastLifeAdPanel::cancelWasPressed);
}

}  // namespace

// Has to run before either panel is asked for by name.
void AdvertScreenTemplates::registerAll() {
  Templates::add(InterstitialPresentation::kPanelName, buildInterstitialPresentation);
  Templates::add(LastLifeAdPanel::kPanelName, buildLastLifeAd);
}

// Puts the image, button and offer on one object, so switching that object on or off affects the
// whole banner.
EarnCoinsAdOffer* AdvertScreenTemplates::earnCoinsBanner(Transform* parent, Vector2 position) {
  Image* face = PanelStyle::art("EarnCoinsOffer", parent, "adverts_banner", {760, 110}, position);
  auto* button = face->gameObject()->addComponent<Button>();
  button->colors.selectedColor = PanelStyle::kTeal;
  // The row is laid out to avoid overlap: the video icon spans -350 to -270, the label -260 to 260
  // and the coin 275 to 345, inside a banner reaching 380 each way. A longer label or larger icon
  // has 10 to 15 units to spare.
  PanelStyle::art("Video", face->transform(), "adverts_video", {80, 80}, {-310, 2})->raycastTarget = false;
  PanelStyle::art("Coin", face->transform(), "ui_coin", {70, 70}, {310, 2})->raycastTarget = false;
  keyedLabel("Label", face->transform(), "advert_earn_coins", {520, 90}, {0, 2}, 46, PanelStyle::kInk, true);
  auto* offer = face->gameObject()->addComponent<EarnCoinsAdOffer>();
  ScreenCards::bind(button, offer, &EarnCoinsAdOffer::earnButtonWasPressed);
  // The banner comes back inactive, so it stays hidden until its object is switched on.
  face->gameObject()->setActive(false);
  return offer;
}

}  // namespace carom
