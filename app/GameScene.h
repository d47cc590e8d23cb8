#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The game's controllers, their boot chain and the final boot step.
void buildGameScene(Scene scene);

}  // namespace carom
