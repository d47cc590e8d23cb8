#pragma once

#include "platform/core/Component.h"

namespace carom {

// Scales its object with its parent's height against the height it was drawn for.
class RawImageAspect : public Component {
 public:
  float refWdith = 0.0f;
  float refHeight = 0.0f;

  void readjust();
};

}  // namespace carom
