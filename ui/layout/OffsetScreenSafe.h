#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Reaches beyond a parent that keeps to the safe area, by the same insets, once when it starts.
class OffsetScreenSafe : public Component {
 public:
  Ref<RectTransform> myRect;
  float screenPercentage = 1.0f;
  float scale = 1.0f;

 protected:
  void start() override;
};

}  // namespace carom
