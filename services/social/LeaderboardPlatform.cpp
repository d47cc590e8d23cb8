/*
 * Signs the player in to Google Play through the social wrapper, reports high scores and publishes
 * the loaded scores as a notification. Both the boot and a retry end in loginCallback, which
 * records the sign-in state, sends a kept score and then requests the board. A score that can't be
 * delivered goes into a single slot, which the next successful sign-in empties.
 */
#include "services/social/LeaderboardPlatform.h"

#include <any>
#include <limits>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "services/social/SocialWrapper.h"

namespace carom {
namespace {

const std::string kGooglePlayTag = "[LeaderboardPlatformGooglePlay] ";

// Friend scores are 32-bit while the service gives 64-bit values. 3000000000 becomes 2147483647
// instead of wrapping to another number.
std::int32_t clampedFriendScore(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

void LeaderboardPlatformGooglePlay::bootstrap() {
  // An existing sign-in still goes through loginCallback, so the kept score and the board are
  // handled the same way.
  if (SocialWrapper::LocalUser::authenticated()) {
    KDebug::Log(kGooglePlayTag + "Player already authenticated!");
    loginCallback(true);
    return;
  }
  relogin();
}

void LeaderboardPlatformGooglePlay::relogin() {
  KDebug::Log(kGooglePlayTag + "Try to authenticate");
  // The lambda holds a bare this, so it needs the weak pointer: alive_ dies with the platform, and
  // an expired pointer means this must not be used.
  SocialWrapper::LocalUser::Authenticate([this, alive = std::weak_ptr<bool>(alive_)](bool success) {
    if (!alive.expired()) loginCallback(success);
  });
}

void LeaderboardPlatformGooglePlay::loginCallback(bool success) {
  KDebug::Log(kGooglePlayTag + "Authenticate: " + (success ? "True" : "False"));
  playerIsAuthenticated = success;
  if (!success) return;
  if (highScoreWaitingToBeSent) {
    // Cleared before sending, because the failure answer keeps the score only when the slot is
    // free. The sign-in state above must also be set first, or setNewHighScore would put the score
    // straight back.
    highScoreWaitingToBeSent = false;
    setNewHighScore(highScoreThatIsWaiting);
  }
  loadScores();
}

void LeaderboardPlatformGooglePlay::showLeaderboards() {
  if (playerIsAuthenticated) SocialWrapper::ShowLeaderboardUI();
}

// The slot holds the latest score, not the highest: 500 followed by 300 while signed out leaves
// 300.
void LeaderboardPlatformGooglePlay::keepWaiting(std::int32_t score) {
  highScoreWaitingToBeSent = true;
  highScoreThatIsWaiting = score;
}

void LeaderboardPlatformGooglePlay::setNewHighScore(std::int32_t newScore) {
  KDebug::Log(kGooglePlayTag + "setNewHighScore: " + std::to_string(newScore) + " to " + leaderboardID);
  if (!playerIsAuthenticated) {
    KDebug::Log(kGooglePlayTag + "Player is logged out, will wait till next time");
    keepWaiting(newScore);
    return;
  }
  SocialWrapper::ReportScore(newScore, leaderboardID,
                             [this, alive = std::weak_ptr<bool>(alive_), newScore](bool success) {
                               if (alive.expired()) return;
                               if (success) {
                                 KDebug::Log(kGooglePlayTag + "setNewHighScore: SUCCESS");
                                 return;
                               }
                               KDebug::Log(kGooglePlayTag + "setNewHighScore: FAILED");
                               // A later score reported meanwhile stays the one that waits.
                               if (!highScoreWaitingToBeSent) keepWaiting(newScore);
                             });
}

void LeaderboardPlatformGooglePlay::loadScores() {
  KDebug::Log(kGooglePlayTag + "Trying to load scores for " + leaderboardID);
  if (SocialWrapper::Active() == nullptr) return;
  // Captures nothing from the platform, so this answer needs no alive check.
  SocialWrapper::LoadScores(leaderboardID, [](const std::vector<SocialWrapper::Score>& scores) {
    KDebug::Log(kGooglePlayTag + "Scores loaded: " + (scores.empty() ? "False" : "True"));
    std::vector<FriendScore> friends;
    if (scores.empty()) {
      KDebug::Log(kGooglePlayTag + "No scores");
    } else {
      KDebug::Log(kGooglePlayTag + "Got " + std::to_string(scores.size()) + " scores");
    }
    for (const SocialWrapper::Score& score : scores) {
      friends.emplace_back(score.userId, clampedFriendScore(score.value));
      KDebug::Log(kGooglePlayTag + "Score: " + score.userId + " " + std::to_string(score.value));
    }
    // An empty result posts nothing. Observers must cast the payload to std::vector<FriendScore>
    // exactly.
    if (!friends.empty()) NotificationServer::instance().postNotification(kScoresDidLoad, std::any(friends));
  });
}

}  // namespace carom
