#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The start-up scene: for now a single object that reports the game is up.
void buildStartupScene(Scene scene);

}  // namespace carom
