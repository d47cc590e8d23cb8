#include "ui/text/LocalizedUIText.h"

#include "ui/localization/LocalizationController.h"

namespace carom {

void LocalizedUIText::updateText() {
  const LocalizationController* controller = LocalizationController::instance();
  if (controller == nullptr || !controller->languageHasBeenSet()) return;
  show(LocalizationController::stringForKey(key).value_or("NOT FOUND: " + key));
}

}  // namespace carom
