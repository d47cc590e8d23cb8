#pragma once

#include <string>

#include "services/backend/BackendSocialLogins.h"

namespace carom {

class CraftingController;

// The selected pattern's id as the backend's request data carries it.
class ControllerEquippedBall : public EquippedBallSource {
 public:
  explicit ControllerEquippedBall(CraftingController& crafting) : crafting_(crafting) {}
  std::string activePatternId() override;

 private:
  CraftingController& crafting_;
};

}  // namespace carom
