/*
 * Wipes each kind of stored game data in turn on a single press, then quits the application as the
 * last step.
 */
#include "foundation/state/ResetGameButton.h"

#include "engine/commands/ConfigurationController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/state/GameStateController.h"
#include "platform/app/Application.h"
#include "platform/device/Preferences.h"

namespace carom {

void ResetGameButton::onPress() {
  GameStateController* store = GameStateController::instance();
  // Must precede the wiping, which the store's own saves could otherwise undo; without a store,
  // the remaining steps still run.
  if (store) store->beginReset();
  Preferences::device().deleteAll();
  Preferences::device().save();
  ConfigurationController::sandblastCachedConfig();
  GameStateController::lockAll();
  if (store) store->deleteAll();
  NotificationServer::instance().clearAllNotifications();
  PlatformSpecificCloudSave::instance().deleteAll();
  Application::quit();
}

}  // namespace carom
