#include "economy/hearts/RefillAwardPanel.h"

#include <utility>

#include "economy/hearts/LifeController.h"
#include "economy/rewards/PanelContext.h"
#include "ui/panels/MenuController.h"

namespace carom {

void RefillAwardPanel::refillLives(Action completion) {
  LifeController::refillLives();
  MenuController::showUI(kPanelName, PanelContext{{"action", std::move(completion)}});
}

}  // namespace carom
