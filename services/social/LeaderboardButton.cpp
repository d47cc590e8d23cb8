/*
 * Builds a round button that opens the platform's leaderboards and picks its emblem by marketplace
 * whenever it is enabled. build creates the images and binds the click; a click shows the
 * leaderboards to an authenticated player and otherwise asks the platform to log in again.
 */
#include "services/social/LeaderboardButton.h"

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "services/social/LeaderboardController.h"
#include "services/social/SocialWrapper.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"

namespace carom {

void LeaderboardButton::onEnable() {
  const bool google = EnvironmentController::instance().marketplace() == EnvironmentMarketplace::GooglePlay;
  // A marketplace other than Google Play gets the apple image, so one emblem is switched on and
  // the other off.
  setActive(googleImage, google);
  setActive(appleImage, !google);
}

void LeaderboardButton::OnButtonClick() {
  LeaderboardPlatformBase* platform = LeaderboardController::instance().platformLeaderboard.get();
  // Without a platform leaderboard a click does nothing.
  if (platform == nullptr) return;
  if (SocialWrapper::LocalUser::authenticated()) {
    platform->showLeaderboards();
  } else {
    platform->relogin();
  }
}

LeaderboardButton* LeaderboardButton::build(Transform* parent, float x, float y) {
  Image* round = PanelStyle::art("LeaderboardButton", parent, "social_leaderboard_round", {130, 130}, {x, y});
  Button* button = round->gameObject()->addComponent<Button>();
  auto* leaderboard = round->gameObject()->addComponent<LeaderboardButton>();
  Image* google = PanelStyle::art("GoogleImage", round->transform(), "social_leaderboard_google", {86, 86}, {0, 0});
  Image* apple = PanelStyle::art("AppleImage", round->transform(), "social_leaderboard_apple", {86, 86}, {0, 0});
  // The emblems lie over the round image, so they are left out of hit testing and taps reach the
  // button beneath.
  google->raycastTarget = false;
  apple->raycastTarget = false;
  leaderboard->googleImage = Ref<GameObject>(google->gameObject());
  leaderboard->appleImage = Ref<GameObject>(apple->gameObject());
  ScreenCards::bind(button, leaderboard, &LeaderboardButton::OnButtonClick);
  return leaderboard;
}

}  // namespace carom
