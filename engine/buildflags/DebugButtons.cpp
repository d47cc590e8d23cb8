/*
 * Tests the build switch first, so other builds never consult the configuration.
 */
#include "engine/buildflags/DebugButtons.h"

#include "engine/config/EnvironmentController.h"

namespace carom {

bool DebugButtons::areOn() { return developmentBuild && EnvironmentController::instance().boolForKey(kKey, false); }

}  // namespace carom
