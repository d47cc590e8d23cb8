#pragma once

namespace carom {

// The power-saving setting's side of the final boot step: applies the frame rate.
// A scene component implements it; the final boot step finds it at run time.
class IBootFrameRate {
 public:
  virtual ~IBootFrameRate() = default;
  virtual void applyPowerSavingSetting() = 0;
};

}  // namespace carom
