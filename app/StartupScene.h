#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The start-up scene: the camera, the loader that boots the game's scenes and the loading panel.
void buildStartupScene(Scene scene);

}  // namespace carom
