/*
 * Passes the name to the panel stack without a context.
 */
#include "ui/panels/MenuGoForward.h"

#include "ui/panels/MenuController.h"

namespace carom {

void MenuGoForward::showUIGroup(std::string_view panelName) { MenuController::showUI(panelName); }

}  // namespace carom
