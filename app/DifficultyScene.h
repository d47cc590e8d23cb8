#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The difficulty calculator's own scene: what board generation needs, booted by the tool, which
// rates the main-map levels, writes its table and quits.
void buildDifficultyScene(Scene);

}  // namespace carom
