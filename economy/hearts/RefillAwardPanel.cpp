/*
 * Fills the hearts before the celebration opens, and hands the completion to the panel through its
 * context.
 */
#include "economy/hearts/RefillAwardPanel.h"

#include <utility>

#include "economy/awards/AwardContext.h"
#include "economy/hearts/LifeController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void RefillAwardPanel::refillLives(Action completion) {
  LifeController::refillLives();
  MenuController::showUI(kPanelName, AwardContext{.action = std::move(completion)});
}

}  // namespace carom
