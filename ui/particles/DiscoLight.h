#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// One beam of the disco rig: it swings back and forth between its two rotation bounds (give or take
// rotationFudge degrees) while its length goes to the matching y scale. Secondary beams show only
// while the party sequence runs.
class DiscoLight : public Component {
 public:
  // First and second bound of the z angle (degrees) and of the y scale.
  Vector2 rotationBounds{-30.0f, 30.0f};
  Vector2 yScaleBounds{1.0f, 1.0f};
  bool forward = true;
  float rotationFudge = 10.0f;
  bool isSeondary = false;

  // The next swing: from where the beam stands to the bound it is heading for.
  void setLightTarget();
  // Puts the beam the factor of the way through its swing.
  void moveLight(float factor);

  float currentRot = 0.0f;
  float currentScale = 1.0f;
  float targetRot = 0.0f;
  float targetScale = 1.0f;
};

}  // namespace carom
