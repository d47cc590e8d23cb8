/*
 * Boots the controller named by the scene, or else the shared instance, and reports completion
 * only after its bootstrap has returned.
 */
#include "services/segments/SegmentControllerBooter.h"

#include "engine/logging/KDebug.h"

namespace carom {

void SegmentControllerBooter::bootstrap(BootCompletion completion) {
  SegmentController* segments = itemToBoot.get();
  if (segments == nullptr) segments = SegmentController::instance();
  if (segments == nullptr) {
    KDebug::LogError("[SegmentControllerBooter] Cannot find SegmentController to boot it.");
    return;
  }
  segments->bootstrap();
  completion();
}

}  // namespace carom
