/*
 * Closes a popup in one of two ways, chosen by pressOwnPanelToClose. The queued step reads the
 * flag when it runs, while the listed action is fixed to the way that held when the list was
 * filled.
 */
#include "devtools/tasks/AutotestJustClose.h"

#include "platform/core/GameObject.h"
#include "ui/panels/CloseButton.h"

namespace carom {

void AutotestJustClose::pressToClose() {
  if (pressOwnPanelToClose) {
    pressButtonWithName(gameObject()->name());
  } else {
    pressClose();
  }
}

void AutotestJustClose::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestJustClose::pressToClose);
}

void AutotestJustClose::fillActionList() {
  const Ref<AutotestJustClose> self(this);
  if (pressOwnPanelToClose) {
    actions.emplace_back("[" + gameObject()->name() + "]", [self] {
      if (self) self->pressButtonWithName(self->gameObject()->name());
    });
    return;
  }
  actions.emplace_back("[CloseButton]", [] {
    // Calls the shared button's handler directly instead of going through pressClose, and does
    // nothing while there is no instance.
    if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
  });
}

}  // namespace carom
