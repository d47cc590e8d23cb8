/*
 * Looks up the key's text, fills in the stored replacements and passes the result to the base
 * class's show. The replacements are kept, so a language switch can rebuild the whole text without
 * the caller.
 */
#include "ui/text/LocalizedUIDynamicText.h"

#include "engine/text/StringExtensions.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/TextElement.h"

namespace carom {
void LocalizedUIDynamicText::updateReplacements(std::string rep1, std::string rep2, std::string rep3) {
  replacement1 = std::move(rep1);
  replacement2 = std::move(rep2);
  replacement3 = std::move(rep3);
  updateText();
}

void LocalizedUIDynamicText::updateText() {
  if (LocalizationController::instance() == nullptr) return;
  std::optional<std::string> text = LocalizationController::stringForKey(key);
  if (!text) {
    show("NOT FOUND: " + key);
    return;
  }
  StringExtensions::ReplaceAll(*text, "<1>", replacement1);
  StringExtensions::ReplaceAll(*text, "<2>", replacement2);
  StringExtensions::ReplaceAll(*text, "<3>", replacement3);
  // Trimming removes the gap an empty replacement leaves at either end: "<1> coins" becomes
  // "coins".
  show(std::string(StringExtensions::Trim(*text)));
}

// Key and replacements stay, so the next updateText brings the text back.
void LocalizedUIDynamicText::clearText() {
  if (Text* element = textElement(*this, myText)) element->text.clear();
}

}  // namespace carom
