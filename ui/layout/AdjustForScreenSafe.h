#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"
#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Moves an element's edges by half the device's safe-area insets, in the canvas's units; with
// adhereToScreenSpace it reaches out into the insets instead of keeping out of them. Follows every
// resolution change.
class AdjustForScreenSafe : public ResolutionFollower {
 public:
  Ref<RectTransform> myRect;
  float screenPercentage = 1.0f;
  float scale = 1.0f;
  bool adhereToScreenSpace = true;

 protected:
  void applyLayout() override;
};

}  // namespace carom
