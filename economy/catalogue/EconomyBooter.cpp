/*
 * Boots the catalogue in the first pass and starts its biller in the second, looking the
 * controller up anew each time. Both passes call their completion before they return, whether or
 * not a controller was found.
 */
#include "economy/catalogue/EconomyBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

EconomyController* EconomyBooter::economy() {
  EconomyController* controller = itemToBoot.get();
  return controller != nullptr ? controller : findObjectOfType<EconomyController>();
}

void EconomyBooter::bootstrap(BootCompletion completion) {
  if (EconomyController* controller = economy()) {
    controller->bootstrap();
    needsCompletion = true;
  } else {
    KDebug::LogError("[EconomyBooter] Cannot find EconomyController to boot it.");
  }
  completion();
}

void EconomyBooter::bootstrapDidComplete(BootCompletion completion) {
  // No action is passed, so the store's answer is heard through billerDidBoot alone.
  if (EconomyController* controller = economy()) controller->startBiller(nullptr);
  completion();
}

}  // namespace carom
