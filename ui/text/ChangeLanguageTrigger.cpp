/*
 * Passes its language to the localization controller, and does nothing when there is no
 * controller.
 */
#include "ui/text/ChangeLanguageTrigger.h"

#include "ui/localization/LocalizationController.h"

namespace carom {

void ChangeLanguageTrigger::changeMyLanguage() {
  if (LocalizationController* controller = LocalizationController::instance()) controller->setLanguage(language, true);
}

}  // namespace carom
