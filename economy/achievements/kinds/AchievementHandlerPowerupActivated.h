#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every ball that gets its first powerup from a powerup trigger. Observes "wumbleBallPoweredUp" while started.
class AchievementHandlerPowerupActivated : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountPowerupActivated";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void wumbleBallPoweredup();
};

}  // namespace carom
