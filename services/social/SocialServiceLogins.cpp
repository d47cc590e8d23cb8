/*
 * Answers the backend's login questions by forwarding them to two places: the social-network
 * service or its wrapper, and the local player of the store's game services. Calls that go
 * straight to the social-network service pass through the exception guard here, while the wrapper
 * calls are forwarded as they are. No state is kept in this class, so each answer reflects what
 * the service, the wrapper or the device preferences hold at that moment.
 */
#include "services/social/SocialServiceLogins.h"

#include "platform/device/Preferences.h"
#include "platform/services/SocialNetworkService.h"
#include "services/social/FacebookWrapper.h"
#include "services/social/ServiceGuard.h"
#include "services/social/SocialWrapper.h"

namespace carom {
namespace {

const std::string kLoginsTag = "[SocialServiceLogins] ";

}  // namespace

bool SocialServiceLogins::facebookIsInitialized() {
  return ServiceGuard::guarded(kLoginsTag, "isInitialized", false,
                               [] { return SocialNetworkService::current().isInitialized(); });
}

void SocialServiceLogins::initializeFacebook(Done done) {
  // The guard owns the callback from here on. The service gets its answer function, and if the
  // call throws, giveUp answers in its place, so the caller is not left waiting.
  auto once = ServiceGuard::once<>(kLoginsTag, "initialize", std::move(done));
  if (!ServiceGuard::attempt(kLoginsTag, "initialize",
                             [&] { SocialNetworkService::current().initialize(once.answer); })) {
    once.giveUp();
  }
}

bool SocialServiceLogins::facebookIsLoggedIn() { return FacebookWrapper::isLoggedIn(); }

bool SocialServiceLogins::facebookAccessTokenExpired() { return FacebookWrapper::isLoggedInWithExpiredToken(); }

void SocialServiceLogins::facebookLogOut() { FacebookWrapper::logout(); }

void SocialServiceLogins::facebookActivateApp() {
  ServiceGuard::attempt(kLoginsTag, "activateApp", [] { SocialNetworkService::current().activateApp(); });
}

int SocialServiceLogins::facebookConsecutiveCancelCount() {
  // Read from the device preferences, not from the service, so it needs no initialised service. A
  // device with no stored value reads as 0.
  return Preferences::device().getInt(FacebookWrapper::SDKPreferenceKey, 0);
}

void SocialServiceLogins::facebookResetPromptCounter() { FacebookWrapper::ResetSDKPopupCounter(); }

void SocialServiceLogins::facebookTryLogin(bool showWait, Result result) {
  FacebookWrapper::tryLoginWithCallback(showWait, std::move(result));
}

std::string SocialServiceLogins::facebookAccessToken() {
  const auto token =
      ServiceGuard::guarded(kLoginsTag, "currentAccessToken", std::optional<SocialNetworkService::AccessToken>(),
                            [] { return SocialNetworkService::current().currentAccessToken(); });
  // No token and a throwing service both come out as an empty string, so a caller cannot tell the
  // two apart.
  return token ? token->text : std::string();
}

bool SocialServiceLogins::gamesPlayerIsSignedIn() { return SocialWrapper::LocalUser::authenticated(); }

void SocialServiceLogins::gamesSignIn(Result result) { SocialWrapper::LocalUser::Authenticate(std::move(result)); }

// The store's stand-in issues no server authorisation codes, so the backend's store login fails
// cleanly rather than sending a made-up one.
std::string SocialServiceLogins::gamesServerAuthCode() { return {}; }

std::string SocialServiceLogins::gamesDisplayName() { return SocialWrapper::LocalUser::userName().value_or(""); }

}  // namespace carom
