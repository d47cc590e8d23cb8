#pragma once

#include <deque>

#include "platform/services/LocalServiceBackend.h"
#include "platform/services/SocialNetworkService.h"

namespace carom {

// The desktop stand-in for the social network. Its players are accounts of the game's backend
// (one per data folder, LocalServiceBackend), the app's score list is a backend board of every
// player's score ("social_<app id>"), and a profile picture is drawn from the user id. Logins
// succeed unless a test scripts a cancel or a failure; app events are counted. A login lasts until
// logOut or reset; every answer arrives on a later frame.
class LocalSocialNetwork : public SocialNetworkService {
 public:
  enum class LoginChoice { accept, cancel, fail };
  static constexpr int kPictureSize = 50;
  static constexpr std::int64_t kTokenLifetimeSeconds = 60LL * 24 * 3600;

  static LocalSocialNetwork& shared();

  bool isInitialized() const override { return initialized_; }
  void initialize(Done done) override;
  void activateApp() override { ++activations_; }
  void logAppEvent(const std::string& name, const EventParameters& parameters) override;

  bool isLoggedIn() const override { return token_.has_value(); }
  std::optional<AccessToken> currentAccessToken() const override { return token_; }
  void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) override;
  void logInWithPublishPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) override;
  void logOut() override;
  void refreshCurrentAccessToken() override;

  void graphGet(const std::string& path, GraphCallback answer) override;
  void graphPost(const std::string& path, GraphCallback answer) override;

  // What the next login dialogs answer, in order; accept once the list is used up.
  void scriptLogins(std::vector<LoginChoice> choices) { script_.assign(choices.begin(), choices.end()); }
  // The token's end, for tests of an expired login.
  void setTokenExpiry(std::int64_t unixSeconds);
  int appEvents() const { return appEvents_; }
  int activations() const { return activations_; }
  static DownloadedTexture pictureFor(const std::string& userId);
  // Logged out, uninitialised, nothing scripted or counted (tests).
  void reset();

 private:
  void logIn(const std::vector<std::string>& permissions, LoginAnswer answer);
  void answerLater(GraphCallback answer, GraphAnswer graph);

  LocalServiceBackend backend_{"social-network.id", "social-"};
  std::optional<AccessToken> token_;
  std::deque<LoginChoice> script_;
  bool initialized_ = false;
  int appEvents_ = 0;
  int activations_ = 0;
};

}  // namespace carom
