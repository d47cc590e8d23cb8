/*
 * Builds the pick panel and the reticle it uses with a game controller, and registers both as
 * named recipes. The panel is a stretched root holding a clear tap layer, an instruction card
 * anchored to the top and a close button anchored to the bottom. The recipe hands these parts to
 * the panel component, which decides at showing time whether the tap layer is active and the close
 * button visible.
 */
#include "playfield/powerups/InteractionPanelTemplate.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/powerups/InteractionPanel.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr Rgba kClear{0.0f, 0.0f, 0.0f, 0.0f};
// Used both to register the reticle and to tell the panel which recipe to instantiate, so the two
// must stay the same.
constexpr const char* kReticleTemplate = "ControllerTargetReticle";
// Over the blocks and their numbers.
constexpr int kReticleOrder = 40;
constexpr float kReticleSize = 2.55f;

// The controller's target: corner marks one block wide over the board.
void buildReticle(GameObject& root) {
  auto* renderer = root.addComponent<SpriteRenderer>();
  renderer->sprite = Sprite::fromLibrary("powerup_reticle");
  renderer->size = Vector2{kReticleSize, kReticleSize};
  renderer->sortingOrder = kReticleOrder;
}

void buildInteractionPanel(GameObject& root) {
  root.addComponent<RectTransform>()->stretchToParent();
  // The playfield stays in view and playable behind it: the bomb is aimed through the panel.
  root.addComponent<PanelMover>()->panelIsModal = true;
  auto* panel = root.addComponent<InteractionPanel>();
  // The panel gets just the name and makes the reticle itself the first time it has to show one.
  panel->controllerTargetReticleTemplate = kReticleTemplate;
  Image* taps = PanelStyle::fullScreen("Taps", root.transform())->gameObject()->addComponent<Image>();
  taps->color = kClear;
  // The layer is invisible and starts out ignoring taps; the panel turns it on when its context
  // brings a pick action.
  taps->raycastTarget = false;
  panel->interactionGraphicForRaycasts = Ref<Image>(taps);

  RectTransform* card = PanelStyle::card(root.transform(), {PanelStyle::kCardWidth, 300});
  // Setting both anchors to the top centre keeps the card's size fixed and measures its offset
  // from the top edge, 260 units down.
  card->anchorMin = card->anchorMax = {0.5f, 1.0f};
  card->setAnchoredPosition({0.0f, -260.0f});
  // The card, its icon and its text are all kept out of raycasts, so a tap on them goes through to
  // whatever lies behind.
  card->gameObject()->getComponent<Image>()->raycastTarget = false;
  Image* icon = PanelStyle::art("Icon", card->transform(), "", {160, 160}, {-320, 0});
  icon->raycastTarget = false;
  panel->powerupIcon = Ref<Image>(icon);
  Text* instructions = PanelStyle::label("Instructions", card->transform(), {560, 240}, {60, 0},
                                         PanelStyle::kBodySize - 8, PanelStyle::kInk);
  instructions->raycastTarget = false;
  panel->useInstructionsText = Ref<Text>(instructions);

  const Ref<InteractionPanel> self(panel);
  Button* close = PanelStyle::button("Close", root.transform(), "close", PanelStyle::kCoral, {0, 0});
  auto* placed = close->gameObject()->getComponent<RectTransform>();
  // Anchored to the bottom centre, 220 units above the edge, and parented to the root so that it
  // does not move with the card.
  placed->anchorMin = placed->anchorMax = {0.5f, 0.0f};
  placed->setAnchoredPosition({0.0f, 220.0f});
  // The handler looks the panel up when clicked and does nothing if it is gone.
  close->onClick().connect([self] {
    if (InteractionPanel* p = self.get()) p->closePanelPressed();
  });
  panel->closeButton = Ref<GameObject>(close->gameObject());
}

}  // namespace

void InteractionPanelTemplate::registerAll() {
  Templates::add(InteractionPanel::kPanelName, buildInteractionPanel);
  // The reticle is registered along with the panel because the panel looks for this recipe at run
  // time and logs an error without it.
  Templates::add(kReticleTemplate, buildReticle);
}

void InteractionPanelTemplate::buildPanel(Transform* root) {
  registerAll();
  if (GameObject* panel = instantiate(InteractionPanel::kPanelName, root)) panel->setName(InteractionPanel::kPanelName);
}

}  // namespace carom
