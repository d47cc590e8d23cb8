#pragma once

#include "foundation/startup/IBootFrameRate.h"
#include "platform/core/Component.h"
#include "screens/options/PowerSavingButton.h"

namespace carom {

// The final boot step's side of power saving: applies the stored choice to the screen.
class PowerSavingBoot : public Component, public IBootFrameRate {
 public:
  void applyPowerSavingSetting() override { PowerSavingButton::applyPowerSavingSetting(); }
};

}  // namespace carom
