/*
 * Writes only the font and leaves the words alone; without an element or a current font nothing
 * changes.
 */
#include "ui/text/LocalizedUIFont.h"

#include "ui/localization/LocalizationController.h"
#include "ui/text/TextElement.h"

namespace carom {

void LocalizedUIFont::updateText() {
  Text* element = textElement(*this, myText);
  const std::optional<std::string> font = LocalizationController::currentFont();
  if (element != nullptr && font) element->language = *font;
}

}  // namespace carom
