#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The level editor's own scene: the controllers the editor needs, booted by the editor itself, and
// its interface.
void buildEditorScene(Scene);

}  // namespace carom
