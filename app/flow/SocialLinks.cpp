#include "app/flow/SocialLinks.h"

#include <memory>
#include <string>
#include <vector>

#include "app/flow/InstalledServices.h"
#include "economy/achievements/AchievementPlatform.h"
#include "engine/config/EnvironmentController.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalServiceBackend.h"
#include "screens/social/GameServicesLeaderboardPanel.h"
#include "services/backend/GameSparksController.h"
#include "services/social/SocialServiceLogins.h"
#include "services/social/SocialWrapper.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The achievements' platform service: the store's game services, through the social wrapper.
class GameServicesAchievements : public AchievementPlatform {
 public:
  bool userIsAuthenticated() override { return SocialWrapper::LocalUser::authenticated(); }
  void authenticate(Done done) override { SocialWrapper::LocalUser::Authenticate(std::move(done)); }
  void reportProgress(const std::string& platformID, float progress, Done done) override {
    SocialWrapper::ReportProgress(platformID, progress, std::move(done));
  }
  // The wrapper answers with full descriptions while the achievements want only their ids, so the
  // list is rebuilt in the same order. The callback is moved into the lambda because the answer
  // may come after this method has returned. An empty callback is skipped, and an empty list is
  // still reported.
  void loadAchievementDescriptions(Descriptions answer) override {
    SocialWrapper::LoadAchievementDescriptions(
        [answer = std::move(answer)](const std::vector<SocialWrapper::AchievementDescription>& descriptions) {
          std::vector<std::string> ids;
          for (const auto& description : descriptions) ids.push_back(description.id);
          if (answer) answer(std::move(ids));
        });
  }
  void showAchievementsUI() override { SocialWrapper::ShowAchievementsUI(); }
};

}  // namespace

void SocialLinks::installOn(InstalledServices& services) {
  services.install<BackendSocialLogins>(std::make_unique<SocialServiceLogins>());
  services.install<AchievementPlatform>(std::make_unique<GameServicesAchievements>());
  // A function is given rather than a finished string, so each call checks again whether the
  // backend is on. While it is off, the configuration is not read.
  LocalServiceBackend::setUrlSource([] {
    if (!GameSparksController::IsGameSparksEnabled()) return std::string();
    return EnvironmentController::instance().stringForKey("GameSparksUrl", "http://127.0.0.1:8421");
  });
  // The first function opens the leaderboard, the second the progress panel with "achievements" as
  // its argument. Swapping them would still compile, since both have the same shape.
  LocalGameServices::shared().setScreens([] { MenuController::showUI(GameServicesLeaderboardPanel::kPanelName); },
                                         [] { MenuController::showUI("ProgressPanel", std::string("achievements")); });
}

}  // namespace carom
