#pragma once

#include "economy/achievements/AchievementHandler.h"

namespace carom {

// Adds the count of every ingredient award. Observes "IngredientAwarded" (payload: the count)
// while started.
class AchievementHandlerCountIngredients : public AchievementHandler {
 public:
  static constexpr const char* kBehaviourKey = "CountIngredients";

  std::string behaviourKey() const override { return kBehaviourKey; }
  void startCheckingForProgress() override;
  void stopCheckingForProgress() override;
  void ingredientAwarded(const std::any& payload);
};

}  // namespace carom
