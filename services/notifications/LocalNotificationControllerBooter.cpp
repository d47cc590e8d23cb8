/*
 * Runs the notification controller's bootstrap as one step of the boot chain, and reports
 * completion only after the controller has loaded its saved answer and subscribed to pauses.
 */
#include "services/notifications/LocalNotificationControllerBooter.h"

#include "engine/logging/KDebug.h"
#include "services/notifications/LocalNotificationController.h"

namespace carom {

void LocalNotificationControllerBooter::bootstrap(BootCompletion completion) {
  LocalNotificationController* controller = LocalNotificationController::instance();
  if (controller == nullptr) {
    KDebug::LogError("[LocalNotificationControllerBooter] Cannot find LocalNotificationController to boot it.");
    return;
  }
  controller->bootstrap();
  completion();
}

}  // namespace carom
