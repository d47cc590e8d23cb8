#pragma once

#include <vector>

#include "economy/achievements/AchievementHandler.h"
#include "economy/rewards/ChestReveal.h"

namespace carom {

// Counts the reward reveals opened with one of the listed chest looks. Observes "RewardChestOpened" (payload: the
// chest's BoxType) while started. Its behaviour key is template data; an empty key is logged each time it is asked.
class AchievementHandlerRewardChests : public AchievementHandler {
 public:
  // Template data.
  std::string handlerBehaviourKey;
  std::vector<BoxType> validChestTypes;

  std::string behaviourKey() const override;
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void rewardChestOpened(const std::any& payload);
};

}  // namespace carom
