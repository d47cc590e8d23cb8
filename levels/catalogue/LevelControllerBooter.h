#pragma once

#include "engine/boot/ControllerBooter.h"
#include "levels/catalogue/LevelController.h"

namespace carom {

// Boots the level catalogue. It must stand in the chain before the configuration booter, so the
// level commands exist when the "bootstrap" block runs, and asks for the second step
// (needsCompletion) to link the levels to their worlds.
class LevelControllerBooter : public ControllerBooter<LevelController> {};

}  // namespace carom
