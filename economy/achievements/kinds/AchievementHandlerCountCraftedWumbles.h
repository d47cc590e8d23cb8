#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of ball patterns crafted, recomputed when a pattern changes. Observes "PatternUpdated" while started and
// counts once at the start.
class AchievementHandlerCountCraftedWumbles : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountCraftedWumbles";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
