#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/pause/IPauseable.h"
#include "services/social/FacebookScore.h"

namespace carom {

// The game's layer over the social network: the login with fixed permission lists and its cancel
// counter (kept in the device preference "FBSDKConsecutiveCancel"), the app's score list of the player
// and their friends with a cached picture each, and the player's score post. It posts
// "FacebookLoginDetailsHaveChanged" whenever what it shows may have changed. Every call into the
// service is guarded: a call that throws or is never answered ends as a failed one.
class FacebookWrapper : public SingletonComponent<FacebookWrapper>, public IPauseable {
 public:
  static constexpr const char* kDetailsChanged = "FacebookLoginDetailsHaveChanged";
  static constexpr const char* SDKPreferenceKey = "FBSDKConsecutiveCancel";
  static constexpr double kScoreRecheckSeconds = 90.0;
  static inline const std::vector<std::string> facebookReadPermissions{"public_profile", "email", "user_friends"};
  static inline const std::vector<std::string> facebookPublishPermissions{"publish_actions"};
  static inline int timesCancelledSDKPopup = 0;

  std::string userName;
  std::string userID;
  int friendCount = 0;
  bool loadingScores = false;
  std::vector<std::shared_ptr<FacebookScore>> scoresInOrder;
  std::shared_ptr<FacebookScore> playerScore;
  // Seconds since the scene loaded when the last score list arrived.
  double lastTimeScoreChecked = std::numeric_limits<double>::lowest();

  // Checks the score list, registers for pauses and refreshes the list after every level.
  void bootstrap();

  static bool isLoggedIn();
  static bool isLoggedInWithExpiredToken();
  static void tryLoginWithCallback(bool showWait, std::function<void(bool loggedIn)> callback);
  static void tryGetPublishPermissionsWithCallback(bool showWait, std::function<void()> callback);
  static void ResetSDKPopupCounter();
  static void logout();
  static void refreshFriendScores();
  static bool shouldReloadScore();
  static void tryCheckFBScore();
  void parseScores(const nlohmann::json& list);
  int scoresCount() const { return static_cast<int>(scoresInOrder.size()); }
  std::shared_ptr<FacebookScore> scoreAtIndex(int index) const;
  void sortScores();
  static bool hasPermission(const std::string& permission);
  static bool canPostScore();
  static void tryPostScore(int score);
  static void tryPostHighScoreAutomatically() {}
  static bool canShowFacebookUI() { return false; }
  static std::string composeAppQuery(const std::string& end);
  static std::string composeUserQuery(const std::string& end);

  void prepareForPause() override {}
  void appDidReturnFromPause() override { refreshFriendScores(); }

 protected:
  void onDestroy() override;

 private:
  void scoresDidArrive(const std::string& error, const std::string& json);
  static void sendScore(int score);

  bool registeredForPauses_ = false;
};

}  // namespace carom
