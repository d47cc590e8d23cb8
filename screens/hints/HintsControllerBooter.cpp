/*
 * Finds the hints controller if none is set, has it register its command, then reports completion.
 */
#include "screens/hints/HintsControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

void HintsControllerBooter::bootstrap(BootCompletion completion) {
  if (!hintController) hintController = Ref<HintsController>(findObjectOfType<HintsController>());
  if (HintsController* hints = hintController.get()) {
    hints->bootstrap();
  } else {
    KDebug::LogError("[HintsControllerBooter] Cannot find HintsController to boot it.");
  }
  // Runs after a failed search too, which is logged but still completes this step.
  completion();
}

}  // namespace carom
