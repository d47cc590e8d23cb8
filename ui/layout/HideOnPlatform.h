#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/device/RuntimePlatform.h"

namespace carom {

// Hides its object when it starts on one of the listed platforms.
class HideOnPlatform : public Component {
 public:
  std::vector<RuntimePlatform> PlatformsToHideOn;

 protected:
  void start() override;
};

}  // namespace carom
