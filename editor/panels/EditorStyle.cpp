/*
 * Makes positioned canvas elements and dresses them as text labels and tinted, localised buttons.
 * A button is a piece of art with a Button component and a child made by label, which in turn
 * stands on placed. Nothing is kept here between calls.
 */
#include "editor/panels/EditorStyle.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {

RectTransform* EditorStyle::placed(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = size;
  rect->setAnchoredPosition(position);
  return rect;
}

Button* EditorStyle::button(const std::string& name, Transform* parent, const std::string& caption, Rgba colour,
                            Vector2 size, Vector2 position) {
  Image* face = PanelStyle::art(name, parent, "ui_button", size, position);
  face->color = colour;
  auto* button = face->gameObject()->addComponent<Button>();
  button->colors.selectedColor = PanelStyle::kGold;
  // The text box is 16 narrower and 12 lower than the face, so a 150 x 90 button gets one of 134 x
  // 78.
  Text* text = label(name + " Label", face->transform(), {size.x - 16, size.y - 12}, {0, 2}, kLabelSize);
  text->fontStyle = kFontBold;
  // One line, shrunk to fit: labels stay readable in any language.
  text->horizontalOverflowWrap = false;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 18;
  text->resizeTextMaxSize = kLabelSize;
  text->gameObject()->addComponent<LocalizedUIText>()->key = caption;
  return button;
}

Text* EditorStyle::label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize) {
  auto* text = placed(name, parent, size, position)->gameObject()->addComponent<Text>();
  text->fontSize = fontSize;
  text->color = PanelStyle::kWhite;
  text->alignment = TextAnchor::MiddleCenter;
  // Text takes no pointer hits, so a press on the caption reaches the button under it.
  text->raycastTarget = false;
  return text;
}

}  // namespace carom
