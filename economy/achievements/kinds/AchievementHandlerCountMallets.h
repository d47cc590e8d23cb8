#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every mallet used. Observes "MalletWasUsed" while started.
class AchievementHandlerCountMallets : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountMallets";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void itemWasUsed();
};

}  // namespace carom
