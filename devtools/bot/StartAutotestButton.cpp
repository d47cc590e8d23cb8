/*
 * Switches the bot to autoplay on a press, if there is a controller. A missing configuration key
 * counts as off, which destroys the button object first and then this component.
 */
#include "devtools/bot/StartAutotestButton.h"

#include "devtools/bot/AutotestController.h"
#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void StartAutotestButton::panelWillMoveIn() {
  if (EnvironmentController::instance().boolForKey("showAutoplayerButton", false)) return;
  if (GameObject* button = autoplayerButton.get()) destroy(button);
  destroy(this);
}

void StartAutotestButton::buttonWasPressed() {
  if (AutotestController* bot = AutotestController::instance()) bot->changeMode(AutotestMode::autoplay);
}

}  // namespace carom
