#pragma once

#include "economy/achievements/AchievementHandler.h"
#include "playfield/powerups/BoostType.h"

namespace carom {

// Counts the activations of one boost. Observes "BoostWasActivated" (payload: the BoostType) while started. Its
// behaviour key is template data; an empty key is logged each time it is asked.
class AchievementHandlerCountBoosts : public AchievementHandler {
 public:
  // Template data.
  std::string boostBehaviourKey;
  BoostType trackedBoost = BoostType::none;

  std::string behaviourKey() const override;
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void boostWasActivated(const std::any& payload);
};

}  // namespace carom
