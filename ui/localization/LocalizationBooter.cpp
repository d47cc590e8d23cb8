/*
 * Forwards both boot passes to the localisation controller, handing the completion over with them.
 * With no controller set, it calls the completion itself, so the boot chain is not left waiting.
 */
#include "ui/localization/LocalizationBooter.h"

#include "engine/logging/KDebug.h"
#include "ui/localization/LocalizationController.h"

namespace carom {

void LocalizationBooter::bootstrap(BootCompletion completion) {
  LocalizationController* controller = itemToBoot.get();
  if (controller == nullptr) {
    KDebug::LogError("[LocalizationBooter] No localisation controller to boot; every text shows its key");
    completion();
    return;
  }
  controller->bootstrap(std::move(completion));
}

void LocalizationBooter::bootstrapDidComplete(BootCompletion completion) {
  if (LocalizationController* controller = itemToBoot.get()) {
    controller->bootstrapDidComplete(std::move(completion));
    return;
  }
  completion();
}

}  // namespace carom
