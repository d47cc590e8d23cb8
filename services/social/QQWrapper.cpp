/*
 * Runs a QQ login request and hands its result to one stored callback. TryToAuthenticate stores
 * the callback, checks the configuration and sends the request; a refusal or a failed send answers
 * with none, and AuthenticationResponse answers with the token.
 */
#include "services/social/QQWrapper.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"

namespace carom {

bool QQWrapper::CanShowQQLogin() {
  const std::string id = EnvironmentController::instance().stringForKey("QQAppID");
  return !id.empty() && !AsciiCase::equal(id, "na");
}

void QQWrapper::TryToAuthenticate(Callback callback) {
  // Stored before the checks, because the refusals below answer through it.
  authenticationCallback = std::move(callback);
  if (!CanShowQQLogin()) {
    callAuthenticationCallback(std::nullopt);
    return;
  }
  // The listener object is created on first use and kept for later requests.
  if (!listener) listener = Ref<QQWrapper>(GameObject::create(kObjectName)->addComponent<QQWrapper>());
  std::string failure;
  if (!sendAuthRequest(EnvironmentController::instance().stringForKey("TencentAppID"), failure)) {
    KDebug::LogError("[QQWrapper] TryToAuthenticate - Error: " + failure);
    callAuthenticationCallback(std::nullopt);
  }
}

bool QQWrapper::sendAuthRequest(const std::string&, std::string& failure) {
  failure = "qqwrapper.QQEntryActivity.sendAuthRequest is not available on this platform";
  return false;
}

void QQWrapper::AuthenticationResponse(const std::string& accessToken) { callAuthenticationCallback(accessToken); }

void QQWrapper::callAuthenticationCallback(const std::optional<std::string>& result) {
  if (!authenticationCallback) return;
  // Emptied before the call, so the callback can start a new login without its new callback being
  // wiped, and a second answer finds nothing to run.
  const Callback callback = std::move(authenticationCallback);
  authenticationCallback = nullptr;
  callback(result);
}

void QQWrapper::resetClassState() {
  authenticationCallback = nullptr;
  listener = nullptr;
}

}  // namespace carom
