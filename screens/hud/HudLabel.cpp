/*
 * Starts from the shared panel label and sets the bars' own alignment, weight, tap handling and
 * outline on it before handing the text back to the caller.
 */
#include "screens/hud/HudLabel.h"

#include "platform/canvas/Shadow.h"
#include "platform/core/GameObject.h"
#include "ui/panels/PanelStyle.h"

namespace carom {

Text* hudLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, TextAnchor align) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, PanelStyle::kWhite);
  text->alignment = align;
  text->fontStyle = kFontBold;
  text->raycastTarget = false;
  text->gameObject()->addComponent<Outline>()->effectColor = Rgba::fromHex(0x0E1830FF);
  return text;
}

}  // namespace carom
