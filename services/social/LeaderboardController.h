#pragma once

#include <cstdint>
#include <memory>

#include "services/social/LeaderboardPlatform.h"

namespace carom {

// Picks the platform leaderboard for the store once per process, boots it and forwards to it.
// "enable leaderboard controller" off, a store without game services, or the Google Play player's
// "google_play_do_not_ask_login" = "YES" give the plain base, which does nothing.
class LeaderboardController {
 public:
  static constexpr const char* kEnableKey = "enable leaderboard controller";
  static constexpr const char* kLeaderboardIdKey = "google play leaderboard id";
  static constexpr const char* kDoNotAskKey = "google_play_do_not_ask_login";

  static LeaderboardController& instance();

  void bootstrap();
  void showLeaderboards();
  void retryLogin();
  bool leaderboardsAreAvailable();
  void setHighScore(std::int32_t newScore);

  bool hasBeenBootstrapped = false;
  // Empty until booted.
  std::unique_ptr<LeaderboardPlatformBase> platformLeaderboard;

  // Forgets the platform and the boot (tests).
  void reset();
};

}  // namespace carom
