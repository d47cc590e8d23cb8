#pragma once

#include "services/backend/BackendSocialLogins.h"

namespace carom {

// The backend's social and store-service logins, answered by the social-network wrapper and the
// store's game services through the social wrapper.
class SocialServiceLogins : public BackendSocialLogins {
 public:
  bool facebookIsInitialized() override;
  void initializeFacebook(Done done) override;
  bool facebookIsLoggedIn() override;
  bool facebookAccessTokenExpired() override;
  void facebookLogOut() override;
  void facebookActivateApp() override;
  int facebookConsecutiveCancelCount() override;
  void facebookResetPromptCounter() override;
  void facebookTryLogin(bool showWait, Result result) override;
  std::string facebookAccessToken() override;

  bool gamesPlayerIsSignedIn() override;
  void gamesSignIn(Result result) override;
  std::string gamesServerAuthCode() override;
  std::string gamesDisplayName() override;
};

}  // namespace carom
