#include "ui/text/LocalizedUIText.h"

#include "ui/localization/LocalizationController.h"

namespace carom {

void LocalizedUIText::updateText() {
  const LocalizationController* controller = LocalizationController::instance();
  if (controller == nullptr || !controller->languageHasBeenSet()) return;
  // A label whose screen has no text for it yet (an item name with no item) shows nothing.
  if (key.empty()) return show("");
  show(LocalizationController::stringForKey(key).value_or("NOT FOUND: " + key));
}

}  // namespace carom
