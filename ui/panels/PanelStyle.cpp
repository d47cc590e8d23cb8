/*
 * Assembles panel pieces by creating a rect under the parent, adding the drawing component and
 * setting the shared look. Labels, buttons and art go through the same centred placement, and a
 * card or button face is art with a colour applied. Artwork is looked up by name in the current
 * render system, and a failed lookup still yields a usable image with an empty sprite.
 */
#include "ui/panels/PanelStyle.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Both anchors sit at the parent's middle, so the position is an offset from there and the size
// does not follow the parent's.
RectTransform* centred(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  RectTransform* rt = RectTransform::create(name, parent);
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return rt;
}

}  // namespace

RectTransform* PanelStyle::fullScreen(const std::string& name, Transform* parent) {
  RectTransform* rt = RectTransform::create(name, parent);
  rt->stretchToParent();
  return rt;
}

Image* PanelStyle::backdrop(Transform* parent) {
  Image* image = fullScreen("Backdrop", parent)->gameObject()->addComponent<Image>();
  image->color = kBackdrop;
  return image;
}

RectTransform* PanelStyle::card(Transform* parent, Vector2 size) {
  Image* image = art("Card", parent, "ui_card", size, {0, 0});
  image->color = kWhite;
  return image->gameObject()->getComponent<RectTransform>();
}

Text* PanelStyle::label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                        Rgba colour) {
  auto* text = centred(name, parent, size, position)->gameObject()->addComponent<Text>();
  text->fontSize = fontSize;
  text->color = colour;
  text->alignment = TextAnchor::MiddleCenter;
  // Labels let taps pass to what lies behind them, such as the face of the button they name.
  text->raycastTarget = false;
  // Every language's text stays inside its frame.
  text->shrinkToFit = true;
  return text;
}

Button* PanelStyle::button(const std::string& name, Transform* parent, const std::string& caption, Rgba colour,
                           Vector2 position) {
  const Vector2 size{340, 140};
  Image* face = art(name, parent, "ui_button", size, position);
  face->color = colour;
  auto* button = face->gameObject()->addComponent<Button>();
  button->colors.selectedColor = kGold;  // keys and controllers show where they are
  // The label is 300 by 110 inside the 340 by 140 face, which leaves a 20 unit margin at each
  // side, and sits 6 units off centre.
  Text* text = label(name + " Label", face->transform(), {size.x - 40, size.y - 30}, {0, 6}, kButtonLabelSize, kWhite);
  // The raw caption is set first; when it is not empty, it also serves as the key of the
  // localising component added below.
  text->text = caption;
  text->fontStyle = kFontBold;
  // A button without a caption of its own gets its text from code (a price, an item's name).
  if (!caption.empty()) text->gameObject()->addComponent<LocalizedUIText>()->key = caption;
  return button;
}

Sprite PanelStyle::vectorSprite(const std::string& artName) {
  // No name: the art is chosen later by code (a panel's item icon).
  if (artName.empty()) return Sprite{};
  // Without a render system, as when nothing draws, the lookup is skipped and the sprite stays
  // empty.
  RenderSystem* render = RenderSystem::current();
  const SvgDocument* document = render ? render->vectorImages().find(artName) : nullptr;
  return document ? Sprite::fromVector(document) : Sprite{};
}

Image* PanelStyle::art(const std::string& name, Transform* parent, const std::string& artName, Vector2 size,
                       Vector2 position) {
  auto* image = centred(name, parent, size, position)->gameObject()->addComponent<Image>();
  // An empty sprite is accepted here, so callers get an image in every case and need no null
  // check.
  image->sprite = vectorSprite(artName);
  return image;
}

}  // namespace carom
