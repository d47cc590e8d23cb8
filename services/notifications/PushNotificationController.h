#pragma once

#include <string>

namespace carom {

// This device's push-message tokens, kept in the device preferences under their own names (empty
// when unset). Nothing assigns them on this desktop: there is no push service.
class PushNotificationController {
 public:
  static constexpr const char* kFirebaseKey = "FirebaseDeviceToken";
  static constexpr const char* kAppleKey = "iOSDeviceToken";

  static std::string FirebaseDeviceToken();
  static std::string iOSDeviceToken();
  // Stores the token and writes the preferences at once.
  static void setFirebaseDeviceToken(const std::string& token);
  static void setIOSDeviceToken(const std::string& token);
};

}  // namespace carom
