#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every pass of a ball through a randomizer. Observes "randomizerBlockWasHit" while started.
class AchievementHandlerRandomizerActivated : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountRandomizerActivated";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void randomizerWasActivated();
};

}  // namespace carom
