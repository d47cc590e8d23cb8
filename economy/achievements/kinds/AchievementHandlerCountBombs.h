#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every bomb ball launched. Observes "BombDidLaunch" while started.
class AchievementHandlerCountBombs : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountBombs";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void bombDidLaunch();
};

}  // namespace carom
