/*
 * Forwards both passes of the boot chain to the scene's narrative controller. When no controller
 * is found it logs the error and still runs the completion, so the boot goes on without the
 * narrative.
 */
#include "meta/narrative/NarrativeControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/core/Objects.h"

namespace carom {

void NarrativeControllerBooter::bootstrap(BootCompletion completion) {
  if (!itemToBoot) itemToBoot = Ref<NarrativeController>(findObjectOfType<NarrativeController>());
  if (NarrativeController* narrative = itemToBoot.get()) {
    narrative->bootstrap();
  } else {
    KDebug::LogError("[NarrativeControllerBooter] Cannot find NarrativeController to boot it.");
  }
  completion();
}

void NarrativeControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  // The first pass may have found nothing, so an empty reference is looked up again.
  if (!itemToBoot) itemToBoot = Ref<NarrativeController>(findObjectOfType<NarrativeController>());
  if (NarrativeController* narrative = itemToBoot.get()) {
    narrative->bootstrapDidComplete();
  } else {
    KDebug::LogError("[NarrativeControllerBooter] Cannot find NarrativeController to boot it.");
  }
  completion();
}

}  // namespace carom
