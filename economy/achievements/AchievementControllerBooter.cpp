/*
 * Both passes look the controller up afresh and call completion once, after the controller's own
 * work has returned, whether or not one was found.
 */
#include "economy/achievements/AchievementControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "platform/core/Objects.h"

namespace carom {

// The assigned reference wins. A scene search result isn't stored in itemToBoot, so without an
// assignment each pass searches again.
AchievementController* AchievementControllerBooter::controller() {
  AchievementController* found = itemToBoot.get();
  return found != nullptr ? found : findObjectOfType<AchievementController>();
}

void AchievementControllerBooter::bootstrap(BootCompletion completion) {
  if (AchievementController* achievements = controller()) {
    needsCompletion = true;
    achievements->bootstrap();
  } else {
    KDebug::LogError("[AchievementControllerBooter] Cannot find AchievementController to boot it.");
  }
  completion();
}

void AchievementControllerBooter::bootstrapDidComplete(BootCompletion completion) {
  if (AchievementController* achievements = controller()) achievements->bootstrapDidComplete();
  completion();
}

}  // namespace carom
