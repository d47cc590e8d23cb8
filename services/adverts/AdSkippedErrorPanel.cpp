/*
 * Opens the panel by its registered name and passes the completion as its argument.
 */
#include "services/adverts/AdSkippedErrorPanel.h"

#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void AdSkippedErrorPanel::showAdSkippedError(Action completion) { MenuController::showUI(kPanelName, Action(std::move(completion))); }

}  // namespace carom
