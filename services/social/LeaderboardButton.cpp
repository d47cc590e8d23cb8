#include "services/social/LeaderboardButton.h"

#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "services/social/LeaderboardController.h"
#include "services/social/SocialWrapper.h"

namespace carom {

void LeaderboardButton::onEnable() {
  const bool google = EnvironmentController::instance().marketplace() == EnvironmentMarketplace::GooglePlay;
  setActive(googleImage, google);
  setActive(appleImage, !google);
}

void LeaderboardButton::OnButtonClick() {
  LeaderboardPlatformBase* platform = LeaderboardController::instance().platformLeaderboard.get();
  if (platform == nullptr) return;
  if (SocialWrapper::LocalUser::authenticated()) {
    platform->showLeaderboards();
  } else {
    platform->relogin();
  }
}

}  // namespace carom
