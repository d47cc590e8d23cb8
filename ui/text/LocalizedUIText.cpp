#include "ui/text/LocalizedUIText.h"

#include "ui/localization/LocalizationController.h"

namespace carom {

void LocalizedUIText::updateText() {
  const LocalizationController* controller = LocalizationController::instance();
  if (controller == nullptr || !controller->languageHasBeenSet()) return;
  // A label without a key (a panel's unused line) shows nothing, not a missing-text marker.
  if (key.empty()) {
    show("");
    return;
  }
  show(LocalizationController::stringForKey(key).value_or("NOT FOUND: " + key));
}

}  // namespace carom
