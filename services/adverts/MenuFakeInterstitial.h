#pragma once

#include "platform/core/Component.h"

namespace carom {

// The button of the development host's fake interstitial: it closes the panel and reports the
// interstitial as shown.
class MenuFakeInterstitial : public Component {
 public:
  void wasPressed();
};

}  // namespace carom
