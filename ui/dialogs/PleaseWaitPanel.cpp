/*
 * Shows and hides the busy panel by its name through the menu controller, so callers need no
 * object to hold on to between the two calls.
 */
#include "ui/dialogs/PleaseWaitPanel.h"

#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void PleaseWaitPanel::show() {
  CloseButton::shiftPositionInHierarchy();
  MenuController::showUI(kPanelName);
}

void PleaseWaitPanel::hide() { MenuController::hideUI(kPanelName); }

}  // namespace carom
