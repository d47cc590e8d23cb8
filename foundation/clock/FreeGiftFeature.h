#pragma once

#include <functional>

namespace carom {

// Whether the free-gift feature is on, as the free-gift panel decides it. Off until the panel
// installs its check. Main thread only.
class FreeGiftFeature {
 public:
  static bool isFreeGiftFeatureEnabled();
  // An empty check turns the feature off.
  static void setCheck(std::function<bool()> check);
};

}  // namespace carom
