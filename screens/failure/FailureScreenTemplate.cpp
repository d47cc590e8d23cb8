/*
 * Builds the widget trees of two panels in code and registers the builders under the panels'
 * names. Each builder creates its widgets, stores Refs to them in the component that drives them,
 * and binds the buttons to that component's methods. The hint, the two offers and the starter pack
 * take the same place on the failure card and are built switched off;
 * GameOverPanel::chooseExtraBanner decides which one shows.
 */
#include "screens/failure/FailureScreenTemplate.h"

#include "economy/hearts/HeartPanelTemplates.h"
#include "economy/hearts/RefillHeartsFailOffer.h"
#include "economy/powerups/PowerBoostFailOffer.h"
#include "economy/store/ShopBundleButton.h"
#include "meta/events/EventPaletteSwapUI.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/failure/GameOverSkipSequence.h"
#include "screens/neighbours/CloseAction.h"
#include "ui/panels/ScreenCards.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr int kBigTitle = 96;

// A coin-priced buy button; its white price label goes to `cost`.
Button* coinBuyButton(Transform* at, Vector2 position, Ref<Text>& cost) {
  // The button's own label stays empty, as the coin and the price label stand in its place. The
  // caller passes the offer's own Ref as `cost`, so the offer can write the price later.
  Button* buy = PanelStyle::button("Buy", at, "", PanelStyle::kTeal, position);
  PanelStyle::art("Coin", buy->transform(), "ui_coin", {80, 80}, {-70, 6})->raycastTarget = false;
  Text* label = ScreenCards::boldLabel("Cost", buy->transform(), {160, 100}, {50, 6}, PanelStyle::kButtonLabelSize, "");
  label->color = PanelStyle::kWhite;
  cost = Ref<Text>(label);
  return buy;
}

// Children are placed relative to the area, not the card: the buy button at -80 in an area at -190
// ends up at -270 on the card.
void buildRefillOffer(GameOverPanel& panel, Transform* parent) {
  GameObject* area = ScreenCards::group("RefillOffer", parent, {800, 300}, {0, -190});
  area->addComponent<Image>()->color = PanelStyle::kCream;
  auto* offer = area->addComponent<RefillHeartsFailOffer>();
  Transform* at = area->transform();
  offer->bannerLabel = Ref<Text>(ScreenCards::boldLabel("Banner", at, {760, 80}, {0, 100}, PanelStyle::kBodySize, ""));
  offer->offerDescription = Ref<Text>(
      PanelStyle::label("Description", at, {760, 80}, {0, 20}, PanelStyle::kBodySize - 12, PanelStyle::kInk));
  Button* buy = coinBuyButton(at, {0, -80}, offer->costLabel);
  ScreenCards::bind(buy, offer, &RefillHeartsFailOffer::buyButtonWasPressed);
  offer->buyButton = Ref<Button>(buy);
  // Switched off only after its parts are wired; chooseExtraBanner calls the offer's tryShowOffer
  // when the panel is shown.
  area->setActive(false);
  panel.refillOffer = Ref<RefillHeartsFailOffer>(offer);
}

void buildPowerBoostOffer(GameOverPanel& panel, Transform* parent) {
  GameObject* area = ScreenCards::group("PowerBoostOffer", parent, {800, 300}, {0, -190});
  area->addComponent<Image>()->color = PanelStyle::kCream;
  auto* offer = area->addComponent<PowerBoostFailOffer>();
  // The callback captures nothing, so it doesn't depend on this panel still existing.
  // retryLastLevel looks up the level when it runs.
  offer->retryLevel = [] { GameOverPanel::retryLastLevel(); };
  Transform* at = area->transform();
  offer->bannerText = Ref<Text>(ScreenCards::boldLabel("Banner", at, {760, 70}, {0, 110}, PanelStyle::kBodySize, ""));
  Image* icon = PanelStyle::art("Icon", at, "", {150, 150}, {-290, -10});
  icon->raycastTarget = false;
  offer->powerupIconImage = Ref<Image>(icon);
  // A child of the icon, so the count moves and hides with it.
  offer->powerupCountText = Ref<Text>(
      ScreenCards::boldLabel("Count", icon->transform(), {120, 60}, {50, -60}, PanelStyle::kBodySize - 8, ""));
  offer->offerText = Ref<Text>(
      PanelStyle::label("Description", at, {560, 110}, {90, 45}, PanelStyle::kBodySize - 16, PanelStyle::kInk));
  Button* buy = coinBuyButton(at, {90, -100}, offer->powerupCostText);
  ScreenCards::bind(buy, offer, &PowerBoostFailOffer::buyButtonWasPressed);
  offer->buyButton = Ref<Button>(buy);
  area->setActive(false);
  panel.powerBoostOffer = Ref<PowerBoostFailOffer>(offer);
}

// No item is set here. GameOverPanel::tryShowStarterPack assigns it and refreshes the display
// before switching the button on.
void buildStarterPack(GameOverPanel& panel, Transform* parent) {
  Button* button = PanelStyle::button("StarterPack", parent, "", PanelStyle::kGold, {0, -190});
  ShopBundleButton* pack = ShopBundleButton::addTo(*button, "gameOverStarterPack");
  ScreenCards::bind(button, pack, &ShopBundleButton::buyButtonWasPressed);
  button->gameObject()->setActive(false);
  panel.starterPack = Ref<ShopBundleButton>(pack);
}

void buildHint(GameOverPanel& panel, Transform* parent) {
  GameObject* area = ScreenCards::group("Hint", parent, {800, 260}, {0, -190});
  area->addComponent<Image>()->color = Rgba::fromHex(0xE3F4F1FF);
  Text* title = ScreenCards::boldLabel("HintTitle", area->transform(), {760, 70}, {0, 80}, PanelStyle::kBodySize - 8, "");
  title->color = PanelStyle::kTeal;
  // The title gets its text through this key, while the hint label below is filled by
  // GameOverPanel::showHint.
  title->gameObject()->addComponent<LocalizedUIText>()->key = "failure_tip_title";
  Text* hint = PanelStyle::label("HintLabel", area->transform(), {760, 160}, {0, -30}, PanelStyle::kBodySize - 12,
                                 PanelStyle::kInk);
  area->setActive(false);
  // The panel keeps the whole area as the parent, so an empty hint hides the background and title
  // too.
  panel.hintLabelParent = Ref<GameObject>(area);
  panel.hintLabel = Ref<Text>(hint);
}

void buildGameFailPanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1300}, false);
  // The component has to exist before the section builders run, because they write their Refs into
  // it.
  auto* panel = root.addComponent<GameOverPanel>();
  Transform* at = card->transform();
  Text* title = ScreenCards::boldLabel("Title", at, {840, 140}, {0, 540}, kBigTitle, "");
  title->color = PanelStyle::kCoral;
  panel->titleLabel = Ref<Text>(title);
  panel->levelNumber =
      Ref<Text>(PanelStyle::label("Level", at, {840, 90}, {0, 440}, PanelStyle::kBodySize, PanelStyle::kInk));
  Image* character = PanelStyle::art("Character", at, "ui_sad_ball", {280, 280}, {0, 260});
  character->raycastTarget = false;
  // GameOverPanel gathers the palette swaps under its object when it first moves in, so this one
  // needs no Ref of its own.
  EventPaletteSwapUI::addTo(*character, "ui_sad_ball", "ui_sad_ball_event");
  panel->lifeBar = Ref<LifeDisplayBar>(HeartPanelTemplates::heartBar(at, {0, 40}));
  buildHint(*panel, at);
  buildRefillOffer(*panel, at);
  buildPowerBoostOffer(*panel, at);
  buildStarterPack(*panel, at);

  // The Map button passes its action to CloseAction::press instead of binding the method directly.
  // Both lambdas hold a Ref, so a press that runs after the panel is gone does nothing.
  const Ref<GameOverPanel> self(panel);
  PanelStyle::button("Map", at, "Map", PanelStyle::kNight, {-190, -420})->onClick().connect([self] {
    CloseAction::press([self] {
      if (GameOverPanel* p = self.get()) p->mapButtonWasPressed();
    });
  });
  ScreenCards::bind(PanelStyle::button("TryAgain", at, "Try again", PanelStyle::kTeal, {190, -420}), panel,
                    &GameOverPanel::retryLevelButtonWasPressed);
  Button* now = PanelStyle::button("PlayNow", at, "Play now", PanelStyle::kGold, {0, -560});
  ScreenCards::bind(now, panel, &GameOverPanel::retryLevelImmediately);
  // `retryButton` is the \"Play now\" button, not \"Try again\", so the setting read in
  // panelWillMoveIn hides only this one.
  panel->retryButton = Ref<GameObject>(now->gameObject());
}

// All components sit on the root, which fills its parent, so the button's area is the whole panel.
void buildSkipReceiver(GameObject& root) {
  root.addComponent<RectTransform>()->stretchToParent();
  root.addComponent<PanelMover>()->panelIsModal = true;
  // Clear, but it catches the tap anywhere on the screen.
  root.addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
  auto* receiver = root.addComponent<GameOverSkipSequence>();
  ScreenCards::bind(root.addComponent<Button>(), receiver, &GameOverSkipSequence::skipPressed);
}

}  // namespace

void FailureScreenTemplate::registerAll() {
  // GameOverPanel::showGameOver opens the panel by this same constant, so both sides must keep
  // using it.
  Templates::add(GameOverPanel::kPanelName, buildGameFailPanel);
  Templates::add(GameOverSkipSequence::kPanelName, buildSkipReceiver);
}

}  // namespace carom
