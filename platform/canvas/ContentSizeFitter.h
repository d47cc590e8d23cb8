#pragma once

#include "platform/core/Component.h"

namespace carom {

// Resizes its own rectangle to what its content asks for (a layout group, a text, an image).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace carom
