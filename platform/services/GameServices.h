#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/DownloadedTexture.h"

namespace carom {

// The store's game services as the game uses them: the client's activation, the local player's
// sign-in and profile, leaderboards and achievements, and the services' own screens. Every answer
// comes as a main-thread call on a later frame, never inside the call. Main thread only.
class GameServices {
 public:
  enum class UserState { online = 0, onlineAndAway = 1, onlineAndBusy = 2, offline = 3, playing = 4 };
  struct Profile {
    std::string userName;
    std::string id;
    bool isFriend = false;
    bool underage = false;
    UserState state = UserState::offline;
    std::optional<DownloadedTexture> image;
  };
  struct Score {
    std::string userId;
    std::int64_t value = 0;
    std::int64_t rank = 0;
  };
  struct AchievementDescription {
    std::string id;
    std::string title;
  };
  struct Achievement {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
  };
  struct ClientConfiguration {
    bool debugLog = false;
    bool savedGames = false;
    bool requestServerAuthCode = false;
  };
  using SignInAnswer = std::function<void(bool success, const std::string& message)>;
  using Result = std::function<void(bool success)>;

  virtual ~GameServices() = default;

  virtual void activate(const ClientConfiguration& configuration) = 0;
  virtual bool isActive() const = 0;

  virtual bool localUserAuthenticated() const = 0;
  virtual Profile localUser() const = 0;
  virtual std::vector<Profile> friends() const = 0;
  virtual void authenticate(SignInAnswer answer) = 0;
  virtual void loadFriends(Result answer) = 0;
  virtual void loadUsers(const std::vector<std::string>& userIds, std::function<void(std::vector<Profile>)> answer) = 0;

  virtual void loadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> answer) = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Result answer) = 0;

  virtual void loadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> answer) = 0;
  virtual void loadAchievements(std::function<void(std::vector<Achievement>)> answer) = 0;
  // Progress in percent, 0 to 100.
  virtual void reportProgress(const std::string& achievementId, double progress, Result answer) = 0;

  virtual void showLeaderboardUI() = 0;
  virtual void showAchievementsUI() = 0;

  // The services this build talks to (the local stand-in on the desktop), or the ones a test put in
  // their place.
  static GameServices& current();
  // Null restores the build's own.
  static void replace(GameServices* services);
};

}  // namespace carom
