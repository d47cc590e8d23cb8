/*
 * Keeps a single pending callback in static storage, and answers and clears it in one shared step.
 */
#include "services/social/WeChatWrapper.h"

#include "engine/logging/KDebug.h"

namespace carom {

void WeChatWrapper::TryToAuthenticate(Callback callback) {
  authenticationCallback = std::move(callback);
  KDebug::Log("[WeChatWrapper] TryToAuthenticate - Can't show WeChat login");
  callAuthenticationCallback(std::nullopt);
}

void WeChatWrapper::AuthenticationResponse(const std::optional<std::string>& accessTokenCode) {
  callAuthenticationCallback(accessTokenCode);
}

void WeChatWrapper::callAuthenticationCallback(const std::optional<std::string>& result) {
  if (!authenticationCallback) return;
  // Emptied before the call, so a callback that starts another request does not have its new
  // callback wiped afterwards.
  const Callback callback = std::move(authenticationCallback);
  authenticationCallback = nullptr;
  callback(result);
}

}  // namespace carom
