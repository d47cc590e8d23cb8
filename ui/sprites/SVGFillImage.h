#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// A marker slid along x between two local positions by a fill value (a progress bar's head).
class SVGFillImage : public Component {
 public:
  float startX = 0.0f;
  float endX = 1.0f;
  float fillAmount = 0.5f;
  Vector3 pos;

  void updateDisplay(float fillValue);
};

}  // namespace carom
