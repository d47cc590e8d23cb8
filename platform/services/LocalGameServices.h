#pragma once

#include <deque>
#include <map>

#include "platform/services/GameServices.h"
#include "platform/services/LocalServiceBackend.h"

namespace carom {

// The desktop stand-in for the store's game services. The local player is an account of the
// game's backend (one per data folder, LocalServiceBackend) and each leaderboard a backend board
// ("games_<leaderboard id>"), so scores are real rows; every other player on a board counts as a
// friend. Achievements and their progress live in memory. A sign-in succeeds when the backend
// answers, unless a test scripts refusals; the services' screens are whatever the game installs
// (none: a log line). Every answer arrives on a later frame.
class LocalGameServices : public GameServices {
 public:
  static constexpr const char* kNotActive = "the game services client is not active";
  static constexpr const char* kUnreachable = "the game services cannot be reached";
  static constexpr const char* kRefused = "the player declined the sign-in";

  static LocalGameServices& shared();

  void activate(const ClientConfiguration& configuration) override;
  bool isActive() const override { return active_; }

  bool localUserAuthenticated() const override { return signedIn_; }
  Profile localUser() const override;
  std::vector<Profile> friends() const override { return friends_; }
  void authenticate(SignInAnswer answer) override;
  void loadFriends(Result answer) override;
  void loadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<Profile>)> answer) override;

  void loadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> answer) override;
  void reportScore(std::int64_t score, const std::string& leaderboardId, Result answer) override;

  void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> answer) override;
  void loadAchievements(std::function<void(std::vector<Achievement>)> answer) override;
  void reportProgress(const std::string& achievementId, double progress, Result answer) override;

  void showLeaderboardUI() override;
  void showAchievementsUI() override;

  // The game's screens for the services' own leaderboard and achievement screens.
  void setScreens(std::function<void()> leaderboards, std::function<void()> achievements);
  // Whether the next sign-ins are declined, in order; the backend decides once the list is used up.
  void scriptSignIns(std::vector<bool> declined) { script_.assign(declined.begin(), declined.end()); }
  void setAchievementIds(std::vector<AchievementDescription> descriptions) { descriptions_ = std::move(descriptions); }
  const ClientConfiguration& configuration() const { return configuration_; }
  int activations() const { return activations_; }
  int signInAttempts() const { return signInAttempts_; }
  static std::string boardFor(const std::string& leaderboardId) { return "games_" + leaderboardId; }
  // Signed out and inactive, nothing scripted or kept (tests).
  void reset();

 private:
  void later(std::function<void()> work);
  void rememberNames(const std::vector<LocalServiceBackend::Row>& rows);

  LocalServiceBackend backend_{"game-services.id", "games-"};
  ClientConfiguration configuration_;
  std::deque<bool> script_;
  std::vector<Profile> friends_;
  std::map<std::string, std::string> namesById_;
  std::vector<AchievementDescription> descriptions_;
  std::map<std::string, double> progress_;
  std::function<void()> leaderboardScreen_;
  std::function<void()> achievementScreen_;
  bool active_ = false;
  bool signedIn_ = false;
  int activations_ = 0;
  int signInAttempts_ = 0;
};

}  // namespace carom
