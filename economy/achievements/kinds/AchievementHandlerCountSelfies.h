#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of completed worlds (their selfies), recomputed when a world completes. Observes "WorldCompleted" while
// started and counts once at the start.
class AchievementHandlerCountSelfies : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountSelfies";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
