/*
 * Builds the two powerup panels from one shared recipe and registers it under both panel names. A
 * flag picks the layout: the claim panel gets a title and a free claim button, the buy panel a
 * button that carries a coin and a price. The recipe stores the parts it makes in the panel
 * component, which fills them in later, and its buttons call back into that component. The recipes
 * must be registered before the panels are made, because instantiation goes by name.
 */
#include "playfield/powerups/BuyPowerupPanelTemplate.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

Text* boldLabel(const char* name, Transform* parent, Vector2 size, Vector2 position, int fontSize) {
  Text* label = PanelStyle::label(name, parent, size, position, fontSize, PanelStyle::kInk);
  label->fontStyle = kFontBold;
  return label;
}

void buildPanel(GameObject& root, bool claim) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1100});
  // The card's art keeps its own aspect, so this tall card takes the tall art.
  const Sprite tall = PanelStyle::vectorSprite("ui_card_tall");
  // If the tall art is not found, the card keeps whatever sprite modalCard gave it.
  if (!tall.empty()) card->gameObject()->getComponent<Image>()->sprite = tall;
  auto* panel = root.addComponent<BuyPowerupPanel>();
  Transform* at = card->transform();
  if (claim) {
    Text* title = boldLabel("Title", at, {660, 120}, {0, 430}, PanelStyle::kTitleSize);
    title->color = PanelStyle::kTeal;
    panel->panelTitleText = Ref<Text>(title);
  }
  panel->powerupNameText = Ref<Text>(boldLabel("Name", at, {660, 100}, {0, 310}, PanelStyle::kBodySize));
  Image* icon = PanelStyle::art("Icon", at, "", {200, 200}, {0, 150});
  icon->raycastTarget = false;
  panel->powerupIconImage = Ref<Image>(icon);
  panel->powerupCountText = Ref<Text>(boldLabel("Count", at, {200, 90}, {0, 10}, PanelStyle::kBodySize));
  panel->powerupDescriptionText = Ref<Text>(
      PanelStyle::label("Description", at, {640, 220}, {0, -150}, PanelStyle::kBodySize - 12, PanelStyle::kInk));

  // The click handlers hold a Ref and look the panel up at the moment of the click, so a handler
  // that finds no panel does nothing.
  const Ref<BuyPowerupPanel> self(panel);
  if (claim) {
    PanelStyle::button("Claim", at, "menu_claim", PanelStyle::kTeal, {0, -380})->onClick().connect([self] {
      if (BuyPowerupPanel* p = self.get()) p->claimButtonWasPressed();
    });
    // The claim layout ends here, so its cost text and both buy button references stay empty, just
    // as the title reference does in the buy layout.
    return;
  }
  Button* buy = PanelStyle::button("Buy", at, "", PanelStyle::kTeal, {0, -380});
  // The coin lies on top of the button, so it is taken out of raycasts to leave the press to the
  // button itself.
  PanelStyle::art("Coin", buy->transform(), "ui_coin", {76, 76}, {-100, 6})->raycastTarget = false;
  Text* cost = boldLabel("Cost", buy->transform(), {200, 110}, {40, 6}, PanelStyle::kTitleSize);
  cost->color = PanelStyle::kWhite;
  panel->powerupCostText = Ref<Text>(cost);
  // Both references lead to the same control: one to its game object, the other to its button
  // component.
  panel->buyButton = Ref<GameObject>(buy->gameObject());
  panel->actualBuyButton = Ref<Button>(buy);
  buy->onClick().connect([self] {
    if (BuyPowerupPanel* p = self.get()) p->buyButtonWasPressed();
  });
}

}  // namespace

void BuyPowerupPanelTemplate::registerAll() {
  Templates::add(BuyPowerupPanel::kBuyPanelName, [](GameObject& root) { buildPanel(root, false); });
  Templates::add(BuyPowerupPanel::kClaimPanelName, [](GameObject& root) { buildPanel(root, true); });
}

void BuyPowerupPanelTemplate::buildPanels(Transform* root) {
  registerAll();
  for (const char* name : {BuyPowerupPanel::kBuyPanelName, BuyPowerupPanel::kClaimPanelName}) {
    if (GameObject* panel = instantiate(name, root)) panel->setName(name);
  }
}

}  // namespace carom
