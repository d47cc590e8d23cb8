#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Counts every change of the objective count while the level being played collects pineapples
// (also a post that only announces a new total). Observes "ObjectiveCurrentCountChanged" while
// started.
class AchievementHandlerCountPineapples : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountPineapples";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void itemWasCollected();
};

}  // namespace carom
