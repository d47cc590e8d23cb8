#pragma once

#include "platform/core/Vector.h"

namespace carom {

// Screen and world through the gameplay camera; without a camera the two are the same.
struct AimView {
  static Vector3 worldToScreenPoint(Vector3 world);
  static Vector3 screenToWorldPoint(Vector3 screen);
};

}  // namespace carom
