/*
 * Compares two configured integers: equal numbers pass, while with neither key set 0 < 9379 asks
 * for the update panel.
 */
#include "foundation/startup/UpdateNeededCheck.h"

#include "engine/config/EnvironmentController.h"

namespace carom {

bool UpdateNeededCheck::needsToShowUpdatePanel() {
  EnvironmentController& environment = EnvironmentController::instance();
  return environment.intForKey(kBuildNumberKey, 0) <
         environment.intForKey(kMinimumBuildNumberKey, kDefaultMinimumBuildNumber);
}

}  // namespace carom
