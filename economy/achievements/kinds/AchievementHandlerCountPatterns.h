#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of ball patterns unlocked, recomputed when a pattern changes. Observes "PatternUpdated" while started and
// counts once at the start.
class AchievementHandlerCountPatterns : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountPatterns";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
