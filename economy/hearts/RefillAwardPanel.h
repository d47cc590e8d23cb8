#pragma once

#include "economy/store/StorePopup.h"

namespace carom {

// The celebration after a heart refill (panel "RefillAwardPanel"): its context is {"action": the
// completion}; a tap closes it and runs the completion.
class RefillAwardPanel : public StorePopup {
 public:
  static constexpr const char* kPanelName = "RefillAwardPanel";

  // Fills the hearts to the maximum, then opens the panel.
  static void refillLives(Action completion);
  static const char* panelName() { return kPanelName; }
};

}  // namespace carom
