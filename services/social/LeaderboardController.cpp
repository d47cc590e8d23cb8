/*
 * Chooses one leaderboard platform object at bootstrap and passes later calls on to it through the
 * shared instance. The choice depends on the enable key, then the store, then, for Google Play,
 * the stored do-not-ask preference. Until bootstrap has run, and again after reset, there is no
 * platform: showing and retrying do nothing, availability is false, and a new score goes only to
 * the Facebook wrapper.
 */
#include "services/social/LeaderboardController.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/device/Preferences.h"
#include "services/social/FacebookWrapper.h"

namespace carom {
namespace {

const std::string kControllerTag = "[LeaderboardController] ";

std::string leaderboardStoreName(EnvironmentMarketplace store) {
  switch (store) {
    case EnvironmentMarketplace::iOS:
      return "iOS";
    case EnvironmentMarketplace::tvOS:
      return "tvOS";
    case EnvironmentMarketplace::GooglePlay:
      return "GooglePlay";
    case EnvironmentMarketplace::Amazon:
      return "Amazon";
    case EnvironmentMarketplace::Huawei:
      return "Huawei";
    case EnvironmentMarketplace::Steam:
      return "Steam";
    case EnvironmentMarketplace::PS4:
      return "PS4";
    case EnvironmentMarketplace::XboxOne:
      return "XboxOne";
    case EnvironmentMarketplace::Switch:
      return "Switch";
    case EnvironmentMarketplace::Unknown:
      break;
  }
  return "Unknown";
}

std::unique_ptr<LeaderboardPlatformBase> unsupportedPlatform() {
  KDebug::Log(kControllerTag + "Bootstrapping UNKNOWN/UNSUPPORTED platform");
  return std::make_unique<LeaderboardPlatformBase>();
}

}  // namespace

LeaderboardController& LeaderboardController::instance() {
  static LeaderboardController controller;
  return controller;
}

// The flag is set before the choice is made, so a second call returns at once and keeps the first
// platform, along with any score it is holding.
void LeaderboardController::bootstrap() {
  if (hasBeenBootstrapped) return;
  hasBeenBootstrapped = true;
  EnvironmentController& configuration = EnvironmentController::instance();
  if (!configuration.boolForKey(kEnableKey, false)) {
    platformLeaderboard = unsupportedPlatform();
  } else {
    const EnvironmentMarketplace store = configuration.marketplace();
    KDebug::Log(kControllerTag + "Bootstrapping ANDROID - " + leaderboardStoreName(store));
    if (store == EnvironmentMarketplace::GooglePlay) {
      // The preference is read only here, so a change to it takes effect after reset and another
      // bootstrap.
      if (Preferences::device().getString(kDoNotAskKey, "NO") == "YES") {
        KDebug::Log(kControllerTag + "Bootstrapping GPGS, OVERRIDE - DO NOT ASK - using generic leaderboard");
        platformLeaderboard = std::make_unique<LeaderboardPlatformBase>();
      } else {
        platformLeaderboard =
            std::make_unique<LeaderboardPlatformGooglePlay>(configuration.stringForKey(kLeaderboardIdKey));
      }
    } else if (store == EnvironmentMarketplace::Amazon) {
      platformLeaderboard = std::make_unique<LeaderboardPlatformAmazon>();
    } else {
      platformLeaderboard = unsupportedPlatform();
    }
  }
  // Each branch above has set a platform, so no null test is needed.
  platformLeaderboard->bootstrap();
}

void LeaderboardController::showLeaderboards() {
  if (platformLeaderboard) platformLeaderboard->showLeaderboards();
}

void LeaderboardController::retryLogin() {
  if (platformLeaderboard) platformLeaderboard->relogin();
}

bool LeaderboardController::leaderboardsAreAvailable() {
  return platformLeaderboard && platformLeaderboard->leaderboardsAreAvailable();
}

// The Facebook post is tried whether or not a platform exists or takes the score.
void LeaderboardController::setHighScore(std::int32_t newScore) {
  if (platformLeaderboard) platformLeaderboard->setNewHighScore(newScore);
  FacebookWrapper::tryPostHighScoreAutomatically();
}

// Destroying the platform also loses a score it was keeping. Clearing the flag lets bootstrap
// choose afresh.
void LeaderboardController::reset() {
  platformLeaderboard.reset();
  hasBeenBootstrapped = false;
}

}  // namespace carom
