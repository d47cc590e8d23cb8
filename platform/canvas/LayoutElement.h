#pragma once

#include "platform/core/Component.h"

namespace carom {

// Sizes a layout group gives its element, overriding what its graphics or own group would ask.
// A negative value means "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace carom
