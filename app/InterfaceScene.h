#pragma once

#include "platform/scene/Scene.h"

namespace carom {

// The interface root with the panel stack and the panels the boot can open.
void buildInterfaceScene(Scene scene);

}  // namespace carom
