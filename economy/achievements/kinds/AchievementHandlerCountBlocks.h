#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every destroyed block. Observes "BlockWasDestroyed" while started.
class AchievementHandlerCountBlocks : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountBlocks";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void blockWasDestroyed();
};

}  // namespace carom
