/*
 * Builds the shared pieces of the in-level screens on top of the dialog and panel styles: a card
 * panel adapted from the modal dialog card, empty centred groups to hang content on, and bold
 * ink-coloured labels.
 */
#include "ui/panels/ScreenCards.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

RectTransform* ScreenCards::panelCard(GameObject& root, Vector2 cardSize, bool modal) {
  RectTransform* card = DialogTemplates::modalCard(root, cardSize);
  // Relies on root carrying a PanelMover once modalCard() has returned; there is no check before
  // the write.
  root.getComponent<PanelMover>()->panelIsModal = modal;
  // Art is drawn at its own aspect, so a tall card needs tall art.
  RenderSystem* render = RenderSystem::current();
  // When nothing draws or the tall art is missing, the card keeps the sprite modalCard() gave it.
  if (const SvgDocument* tall = render ? render->vectorImages().find("ui_card_tall") : nullptr) {
    card->gameObject()->getComponent<Image>()->sprite = Sprite::fromVector(tall);
  }
  return card;
}

GameObject* ScreenCards::group(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = size;
  rect->setAnchoredPosition(position);
  return rect->gameObject();
}

Text* ScreenCards::boldLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                             const std::string& text) {
  Text* label = PanelStyle::label(name, parent, size, position, fontSize, PanelStyle::kInk);
  // The text is set as given, with no localising component, so callers pass the final wording.
  label->text = text;
  label->fontStyle = kFontBold;
  return label;
}

}  // namespace carom
