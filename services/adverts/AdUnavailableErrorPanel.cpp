/*
 * Opens the panel by its registered name, handing it the completion as the panel argument.
 */
#include "services/adverts/AdUnavailableErrorPanel.h"

#include <utility>

#include "ui/panels/MenuController.h"

namespace carom {

void AdUnavailableErrorPanel::showAdUnavailableError(Action completion) { MenuController::showUI(kPanelName, Action(std::move(completion))); }

}  // namespace carom
