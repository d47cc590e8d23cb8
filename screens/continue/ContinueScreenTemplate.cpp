/*
 * Builds the continue panel's object tree in code and wires it to a ContinuePanel component.
 * registerAll files the builder under the panel's name, the same name showContinuePanel passes to
 * the menu. The builder lays out a card, hands the labels, bar and buttons to the panel's fields
 * as Refs, and connects the presses to its methods. Texts that depend on the offer start empty or
 * as placeholders and are filled when the panel is given its context and moves in.
 */
#include "screens/continue/ContinueScreenTemplate.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/neighbours/CloseAction.h"
#include "ui/panels/ScreenCards.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

void buildObjective(ContinuePanel& panel, Transform* parent) {
  GameObject* area = ScreenCards::group("Objective", parent, {780, 200}, {0, 110});
  auto* display = area->addComponent<ContinueObjectiveDisplay>();
  ScreenCards::boldLabel("Goal", area->transform(), {380, 80}, {-200, 50}, PanelStyle::kBodySize - 8, "")
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "continue_goal_title";
  display->countLabel = Ref<Text>(ScreenCards::boldLabel("Count", area->transform(), {380, 80}, {200, 50},
                                                         PanelStyle::kBodySize - 8, "0/0"));
  PanelStyle::art("Track", area->transform(), "ui_bar_track", {760, 64}, {0, -40})->raycastTarget = false;
  // The fill is 20 smaller than the track both ways and shares its centre, leaving a rim of 10 all
  // round.
  Image* fill = ScreenCards::group("Fill", area->transform(), {740, 44}, {0, -40})->addComponent<Image>();
  fill->color = PanelStyle::kGold;
  fill->type = Image::Type::Filled;
  fill->raycastTarget = false;
  display->fillBar = Ref<Image>(fill);
  panel.objectiveDisplay = Ref<ContinueObjectiveDisplay>(display);
}

// A button with a coin and a price on it.
Button* coinButton(const char* name, Transform* parent, Rgba colour, Vector2 position, Text** cost) {
  // The button's own text stays empty; the price is a separate label beside the coin, returned
  // through cost for the panel to fill.
  Button* button = PanelStyle::button(name, parent, "", colour, position);
  PanelStyle::art("Coin", button->transform(), "ui_coin", {76, 76}, {-100, 6})->raycastTarget = false;
  *cost = ScreenCards::boldLabel("Cost", button->transform(), {200, 110}, {40, 6}, PanelStyle::kTitleSize, "");
  (*cost)->color = PanelStyle::kWhite;
  return button;
}

void buildContinuePanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {900, 1300}, false);
  // The component sits on the root rather than the card, and must exist before the parts below are
  // stored in its fields.
  auto* panel = root.addComponent<ContinuePanel>();
  Transform* at = card->transform();
  Text* header = ScreenCards::boldLabel("Header", at, {840, 140}, {0, 520}, 96, "");
  header->color = PanelStyle::kTeal;
  panel->continueHeader = Ref<Text>(header);
  PanelStyle::label("Offer", at, {800, 180}, {0, 350}, PanelStyle::kBodySize, PanelStyle::kInk)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "continue_offer_rows";
  buildObjective(*panel, at);

  Text* cost = nullptr;
  Button* coins = coinButton("Continue", at, PanelStyle::kTeal, {0, -130}, &cost);
  ScreenCards::bind(coins, panel, &ContinuePanel::continueWasPressed);
  panel->continueButton = Ref<GameObject>(coins->gameObject());
  panel->continueCostText = Ref<Text>(cost);

  Text* adCost = nullptr;
  // Shares the position of the plain button, because determineWhichContinueButtonToShow leaves
  // just one of the two active.
  Button* advert = coinButton("ContinueWithAd", at, PanelStyle::kCoral, {0, -130}, &adCost);
  ScreenCards::bind(advert, panel, &ContinuePanel::continueWithAdWasPressed);
  panel->continueWithAdButton = Ref<GameObject>(advert->gameObject());
  panel->continueWithAdCostText = Ref<Text>(adCost);

  const Ref<ContinuePanel> self(panel);
  // Goes through CloseAction::press, passing the cancel as a callback that does nothing once the
  // panel is gone.
  PanelStyle::button("NoThanks", at, "Not now", PanelStyle::kNight, {0, -380})->onClick().connect([self] {
    CloseAction::press([self] {
      if (ContinuePanel* p = self.get()) p->cancelWasPressed();
    });
  });
}

}  // namespace

void ContinueScreenTemplate::registerAll() { Templates::add(ContinuePanel::kPanelName, buildContinuePanel); }

}  // namespace carom
