#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/FriendScore.h"

namespace carom {

// One platform leaderboard service as the leaderboard controller drives it. The base stands for a
// store without one: nothing is available and every operation does nothing.
class LeaderboardPlatformBase {
 public:
  static constexpr const char* kScoresDidLoad = "LeaderboardScoresDidLoadNotification";

  explicit LeaderboardPlatformBase(std::string leaderboardID = {}) : leaderboardID(std::move(leaderboardID)) {}
  virtual ~LeaderboardPlatformBase() = default;

  virtual bool leaderboardsAreAvailable() { return false; }
  virtual void relogin() {}
  virtual void bootstrap() {}
  virtual void showLeaderboards() {}
  virtual void setNewHighScore(std::int32_t) {}
  virtual void setNewHighBallScore(std::int32_t) {}

  std::string leaderboardID;
};

// The Amazon store's builds: no leaderboard of its own.
class LeaderboardPlatformAmazon : public LeaderboardPlatformBase {};

// The store's game services, through the social wrapper: signs in at boot unless already signed in,
// keeps one score (the latest) while signed out or after a failed report and sends it after the next
// sign-in, and loads the board's scores after each sign-in.
class LeaderboardPlatformGooglePlay : public LeaderboardPlatformBase {
 public:
  using LeaderboardPlatformBase::LeaderboardPlatformBase;

  bool leaderboardsAreAvailable() override { return playerIsAuthenticated; }
  void relogin() override;
  void bootstrap() override;
  void showLeaderboards() override;
  void setNewHighScore(std::int32_t newScore) override;

  void loginCallback(bool success);

  bool playerIsAuthenticated = false;
  bool highScoreWaitingToBeSent = false;
  std::int32_t highScoreThatIsWaiting = 0;

 private:
  void keepWaiting(std::int32_t score);
  void loadScores();

  // Answers that arrive after this platform has gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace carom
