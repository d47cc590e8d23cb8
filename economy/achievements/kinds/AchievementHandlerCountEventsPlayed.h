#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of map events played, recomputed when an event level completes. Observes "EventLevelCompleted" while
// started and counts once at the start.
class AchievementHandlerCountEventsPlayed : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountEventsPlayed";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
