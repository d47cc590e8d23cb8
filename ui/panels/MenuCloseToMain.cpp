/*
 * Plays the close sound, clears the panel stack and then posts the notification, so observers run
 * after the clearing has been requested.
 */
#include "ui/panels/MenuCloseToMain.h"

#include "engine/notifications/NotificationServer.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/MenuController.h"

namespace carom {

void MenuCloseToMain::closeWasPressed() {
  SoundController::playSoundEvent("UI_Button_Press_Close");
  MenuController::clearToMain();
  NotificationServer::instance().postNotification("CloseButtonWasPressed");
}

}  // namespace carom
