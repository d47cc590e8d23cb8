#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// The number of levels whose third star is earned, recomputed when a level earns it. Observes "LevelWasThreeStared"
// while started and counts once at the start.
class AchievementHandlerCountStars : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountStars";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void starWasAchieved();
};

}  // namespace carom
