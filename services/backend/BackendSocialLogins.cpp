/*
 * Gives the default answers for the social logins and the equipped ball: nothing is signed in, and
 * calls that take a callback run it before they return, so a login waiting on one ends within the
 * same call.
 */
#include "services/backend/BackendSocialLogins.h"

namespace carom {

bool BackendSocialLogins::facebookIsInitialized() { return false; }

void BackendSocialLogins::initializeFacebook(Done done) {
  standingIn("BackendSocialLogins");
  // facebookIsInitialized() still answers false afterwards, so the controller's next step ends the
  // login as failed.
  if (done) done();
}

bool BackendSocialLogins::facebookIsLoggedIn() { return false; }
bool BackendSocialLogins::facebookAccessTokenExpired() { return false; }
void BackendSocialLogins::facebookLogOut() {}
void BackendSocialLogins::facebookActivateApp() {}
int BackendSocialLogins::facebookConsecutiveCancelCount() { return 0; }
void BackendSocialLogins::facebookResetPromptCounter() {}

void BackendSocialLogins::facebookTryLogin(bool, Result result) {
  standingIn("BackendSocialLogins");
  if (result) result(false);
}

std::string BackendSocialLogins::facebookAccessToken() { return {}; }

bool BackendSocialLogins::gamesPlayerIsSignedIn() { return false; }

void BackendSocialLogins::gamesSignIn(Result result) {
  standingIn("BackendSocialLogins");
  if (result) result(false);
}

std::string BackendSocialLogins::gamesServerAuthCode() { return {}; }
std::string BackendSocialLogins::gamesDisplayName() { return {}; }

// An empty id makes the controller send its default ball id.
std::string EquippedBallSource::activePatternId() { return {}; }

}  // namespace carom
