#pragma once

#include "platform/core/Component.h"

namespace carom {

// Clips the drawing and the pointer hits of its subtree to its own rectangle (axis-aligned on
// screen; a rotated mask clips to its screen bounds).
class RectMask2D : public Component {};

}  // namespace carom
