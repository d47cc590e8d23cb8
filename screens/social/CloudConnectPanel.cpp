#include "screens/social/CloudConnectPanel.h"

#include "services/backend/GameSparksController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

void ignored(bool) {}

}  // namespace

void CloudConnectPanel::ShowCloudConnectPanel() { MenuController::showUI(kPanelName); }

void CloudConnectPanel::FacebookButtonWasPressed() { GameSparksController::ConnectToGameSparksWithFacebook(true, ignored); }

void CloudConnectPanel::GameCenterButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithGameCenter(true, ignored);
}

void CloudConnectPanel::GooglePlayButtonWasPressed() {
  GameSparksController::ConnectToGameSparksWithGooglePlay(true, ignored);
}

void CloudConnectPanel::WeChatButtonWasPressed() { GameSparksController::ConnectToGameSparksWithWeChat(true, ignored); }

void CloudConnectPanel::QQButtonWasPressed() { GameSparksController::ConnectToGameSparksWithQQ(true, ignored); }

}  // namespace carom
