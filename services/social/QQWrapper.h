#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// The QQ login: asks the QQ app, through a small Java class of the game's own, for an access
// token that the backend then exchanges. "QQAppID" empty or "na" (any case) turns it off. There is
// no Java side on this platform, so a request is answered with none at once instead of waiting for
// an answer that cannot come.
class QQWrapper : public Component {
 public:
  using Callback = std::function<void(const std::optional<std::string>& accessToken)>;

  static constexpr const char* kObjectName = "QQWrapper";

  static bool CanShowQQLogin();
  static void TryToAuthenticate(Callback callback);
  // The Java side's answer.
  void AuthenticationResponse(const std::string& accessToken);

  // Forgets the pending callback and the listener (tests).
  static void resetClassState();

 private:
  static void callAuthenticationCallback(const std::optional<std::string>& result);
  // False with the reason when the Java side cannot be called.
  static bool sendAuthRequest(const std::string& tencentAppId, std::string& failure);

  static inline Callback authenticationCallback;
  static inline Ref<QQWrapper> listener;
};

}  // namespace carom
