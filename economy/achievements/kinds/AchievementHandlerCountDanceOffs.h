#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of scheduled three-stage events the player completed, recomputed when one completes. Observes
// "ThreeStageEventComplete" while started and counts once at the start.
class AchievementHandlerCountDanceOffs : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountDanceOffs";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void updateCount();
};

}  // namespace carom
