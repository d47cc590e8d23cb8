#include "ui/text/LocalizedUIText.h"

#include "ui/localization/LocalizationController.h"

namespace carom {

void LocalizedUIText::updateText() {
  const LocalizationController* controller = LocalizationController::instance();
  if (controller == nullptr || !controller->languageHasBeenSet()) return;
  // A label with no key (a name filled in only when there is one) shows nothing, not a missing text.
  if (key.empty()) {
    show("");
    return;
  }
  show(LocalizationController::stringForKey(key).value_or("NOT FOUND: " + key));
}

}  // namespace carom
