#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace carom {

// Guarded access to the store's game services: every call goes to the services inside an exception
// guard, and every callback runs exactly once, with the neutral answer when the call throws (logged
// with the call's name and the exception's text) or when the services never answer.
class SocialWrapper {
 public:
  using Profile = GameServices::Profile;
  using Score = GameServices::Score;
  using Achievement = GameServices::Achievement;
  using AchievementDescription = GameServices::AchievementDescription;
  using Result = std::function<void(bool success)>;

  static bool canUseSocial() { return true; }
  // The active social platform: none until the client is activated.
  static GameServices* Active();
  static void setActive(GameServices* platform);

  static void LoadAchievementDescriptions(std::function<void(const std::vector<AchievementDescription>&)> callback);
  static void LoadAchievements(std::function<void(const std::vector<Achievement>&)> callback);
  static void LoadScores(const std::string& leaderboardID, std::function<void(const std::vector<Score>&)> callback);
  static void LoadUsers(const std::vector<std::string>& userIDs,
                        std::function<void(const std::vector<Profile>&)> callback);
  // Progress in percent, 0 to 100.
  static void ReportProgress(const std::string& achievementID, double progress, Result callback);
  static void ReportScore(std::int64_t score, const std::string& board, Result callback);
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI();

  // The local player of the game services.
  class LocalUser {
   public:
    static bool authenticated();
    static std::optional<std::string> userName();
    static std::optional<std::string> id();
    static std::optional<DownloadedTexture> image();
    static bool isFriend();
    static bool underage();
    static GameServices::UserState state();
    static std::vector<Profile> friends();
    static void LoadFriends(Result callback);
    // Activates the client first; calls back with the success and the services' message.
    static void Authenticate(std::function<void(bool success, const std::string& message)> callback);
    static void Authenticate(Result callback);
    // Once per process: debug log on, saved games on, no server authorisation code request.
    static void ActivateGPGS();
  };

  // Forgets the activation and the active platform (tests).
  static void resetClassState();

 private:
  static void activateClient();

  static inline bool gpgsHasBeenActivated = false;
  static inline GameServices* active_ = nullptr;
};

}  // namespace carom
