/*
 * Reads and writes the device's push tokens straight from the preferences, with no cached copy, so
 * a getter sees what the last setter stored.
 */
#include "services/notifications/PushNotificationController.h"

#include "platform/device/Preferences.h"

namespace carom {
namespace {

// Both setters go through here, so neither can change a token without saving it.
void store(const char* key, const std::string& token) {
  Preferences& preferences = Preferences::device();
  preferences.setString(key, token);
  preferences.save();
}

}  // namespace

std::string PushNotificationController::FirebaseDeviceToken() { return Preferences::device().getString(kFirebaseKey); }
std::string PushNotificationController::iOSDeviceToken() { return Preferences::device().getString(kAppleKey); }
void PushNotificationController::setFirebaseDeviceToken(const std::string& token) { store(kFirebaseKey, token); }
void PushNotificationController::setIOSDeviceToken(const std::string& token) { store(kAppleKey, token); }

}  // namespace carom
