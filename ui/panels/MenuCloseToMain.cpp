#include "ui/panels/MenuCloseToMain.h"

#include "engine/notifications/NotificationServer.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MenuCloseToMain::closeWasPressed() {
  MenuController::clearToMain();
  NotificationServer::instance().postNotification("CloseButtonWasPressed");
}

}  // namespace carom
