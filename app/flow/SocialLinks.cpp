#include "app/flow/SocialLinks.h"

#include <memory>
#include <string>

#include "app/flow/InstalledServices.h"
#include "engine/config/EnvironmentController.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalServiceBackend.h"
#include "screens/social/GameServicesLeaderboardPanel.h"
#include "services/backend/GameSparksController.h"
#include "services/social/SocialServiceLogins.h"
#include "ui/panels/MenuController.h"

namespace carom {

void SocialLinks::installOn(InstalledServices& services) {
  services.install<BackendSocialLogins>(std::make_unique<SocialServiceLogins>());
  LocalServiceBackend::setUrlSource([] {
    if (!GameSparksController::IsGameSparksEnabled()) return std::string();
    return EnvironmentController::instance().stringForKey("GameSparksUrl", "http://127.0.0.1:8421");
  });
  LocalGameServices::shared().setScreens(
      [] { MenuController::showUI(GameServicesLeaderboardPanel::kPanelName); },
      [] { MenuController::showUI("ProgressPanel", std::string("achievements")); });
}

}  // namespace carom
