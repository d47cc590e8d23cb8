#pragma once

#include "engine/boot/ControllerBooter.h"
#include "levels/board/ProceduralLevelFactory.h"

namespace carom {

// Boots the board factory: its pool, the row commands and the configuration's "rows" block, so it
// stands in the chain after the configuration is loaded (the scene loads it) and before the first
// level is built. No second step.
class ProceduralLevelFactoryBooter : public ControllerBooter<ProceduralLevelFactory> {};

}  // namespace carom
