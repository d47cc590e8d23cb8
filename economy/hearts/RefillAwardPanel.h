#pragma once

#include <string>

#include "economy/awards/AwardPanelBase.h"

namespace carom {

// The celebration after a heart refill (panel "RefillAwardPanel"): its context is an AwardContext
// with the completion; a tap closes it and the completion runs once it has moved out.
class RefillAwardPanel : public AwardPanelBase {
 public:
  static constexpr const char* kPanelName = "RefillAwardPanel";

  // Fills the hearts to the maximum, then opens the panel.
  static void refillLives(Action completion);
  std::string panelName() const override { return kPanelName; }
};

}  // namespace carom
