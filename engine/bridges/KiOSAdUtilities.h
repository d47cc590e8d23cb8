#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// The ad-tracking authorisation prompt of Apple platforms. This build is not one: requests do
// nothing and the prompt is never needed. The answer is complete for a platform that delivers one.
class KiOSAdUtilities : public Component {
 public:
  using StatusCallback = std::function<void(const std::string& status)>;

  static void StartAdUtilities() {}
  // Nothing to ask here; the callback is not kept.
  static void RequestTrackingAuthorization(StatusCallback) {}
  static bool NeedsToRequestTrackingAuthorization() { return false; }

  // The platform's answer to the prompt.
  void RequestTrackingAuthorizationDidComplete(std::string_view statusValue);

  static inline StatusCallback trackingAuthorizationCallback;
};

}  // namespace carom
