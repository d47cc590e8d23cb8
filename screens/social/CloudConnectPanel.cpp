/*
 * Opens the login chooser by its panel name and turns each button press into the connect call of
 * one login kind. The handlers keep no state and do not wait for the login to finish.
 */
#include "screens/social/CloudConnectPanel.h"

#include "services/backend/GameSparksController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The connect calls take a result callback, and the chooser has nothing to do on success or
// failure.
void ignoredConnectResult(bool) {}

}  // namespace

void CloudConnectPanel::ShowCloudConnectPanel() { MenuController::showUI(kPanelName); }

void CloudConnectPanel::FacebookButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithFacebook(true, ignoredConnectResult);
}

void CloudConnectPanel::GameCenterButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithGameCenter(true, ignoredConnectResult);
}

void CloudConnectPanel::GooglePlayButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithGooglePlay(true, ignoredConnectResult);
}

void CloudConnectPanel::WeChatButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithWeChat(true, ignoredConnectResult);
}

void CloudConnectPanel::QQButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithQQ(true, ignoredConnectResult);
}

}  // namespace carom
