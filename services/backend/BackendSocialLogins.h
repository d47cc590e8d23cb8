#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the backend's social and store-service logins ask of the social-network wrapper and of the
// store's game services. The neutral form stands for neither being present: the social SDK never
// initialises and the game-services player is never signed in, so those logins fail cleanly.
class BackendSocialLogins : public ServiceSlot<BackendSocialLogins> {
 public:
  using Done = std::function<void()>;
  using Result = std::function<void(bool ok)>;

  virtual ~BackendSocialLogins() = default;

  virtual bool facebookIsInitialized();
  virtual void initializeFacebook(Done done);
  virtual bool facebookIsLoggedIn();
  virtual bool facebookAccessTokenExpired();
  virtual void facebookLogOut();
  virtual void facebookActivateApp();
  virtual int facebookConsecutiveCancelCount();
  virtual void facebookResetPromptCounter();
  virtual void facebookTryLogin(bool showWait, Result result);
  virtual std::string facebookAccessToken();

  virtual bool gamesPlayerIsSignedIn();
  virtual void gamesSignIn(Result result);
  // A fresh server authorisation code, forcing re-authentication; empty when none can be had.
  virtual std::string gamesServerAuthCode();
  virtual std::string gamesDisplayName();
};

// The item id of the ball pattern the player has equipped, for the backend's request data. The
// neutral form knows of none.
class EquippedBallSource : public ServiceSlot<EquippedBallSource> {
 public:
  virtual ~EquippedBallSource() = default;
  virtual std::string activePatternId();
};

}  // namespace carom
