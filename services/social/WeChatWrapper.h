#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace carom {

// Stands for the WeChat login, which this platform does not offer: every request is answered
// with none at once, through the one pending callback.
class WeChatWrapper : public Component {
 public:
  using Callback = std::function<void(const std::optional<std::string>& code)>;

  static bool CanShowWeChatLogin() { return false; }
  static void TryToAuthenticate(Callback callback);
  // Hands a code to the pending callback; nothing sends one on this platform.
  void AuthenticationResponse(const std::optional<std::string>& accessTokenCode);

 private:
  static void callAuthenticationCallback(const std::optional<std::string>& result);

  static inline Callback authenticationCallback;
};

}  // namespace carom
