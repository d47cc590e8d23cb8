#pragma once

#include <functional>
#include <utility>

#include "foundation/clock/InstalledCheck.h"

namespace carom {

// Whether the free-gift feature is on, as the free-gift panel decides it. Off until the panel
// installs its check. Main thread only.
class FreeGiftFeature {
 public:
  static bool isFreeGiftFeatureEnabled() { return check_(); }
  // An empty check turns the feature off.
  static void setCheck(std::function<bool()> check) { check_.set(std::move(check)); }

 private:
  static inline InstalledCheck check_;
};

}  // namespace carom
