/*
 * Boots the assigned LifeController, or else one found in the scene, and calls completion on both
 * paths so the boot chain can move on.
 */
#include "economy/hearts/LifeControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

void LifeControllerBooter::bootstrap(BootCompletion completion) {
  LifeController* hearts = itemToBoot.get();
  if (hearts == nullptr) hearts = findObjectOfType<LifeController>();
  if (hearts == nullptr) {
    KDebug::LogError("[LifeControllerBooter] Cannot find LifeController to boot it.");
  } else {
    hearts->bootstrap();
  }
  completion();
}

}  // namespace carom
