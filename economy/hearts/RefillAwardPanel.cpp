#include "economy/hearts/RefillAwardPanel.h"

#include "economy/hearts/LifeController.h"

namespace carom {

void RefillAwardPanel::refillLives(Action completion) {
  LifeController::refillLives();
  open(kPanelName, std::move(completion));
}

}  // namespace carom
