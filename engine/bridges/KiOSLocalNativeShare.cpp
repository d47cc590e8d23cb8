/*
 * Turns share requests into log lines and a share answer into a notification. Nothing is held
 * between calls, so a request and its answer are linked only by whoever listens.
 */
#include "engine/bridges/KiOSLocalNativeShare.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/Objects.h"

namespace carom {

void KiOSLocalNativeShare::startNativeShare() {
  // Logs only while the search finds no instance, and creates none itself.
  if (!findObjectOfType<KiOSLocalNativeShare>(true)) KDebug::LogBlue("[KiOSLocalNativeShare] startNativeShare");
}

void KiOSLocalNativeShare::showNativeShare(std::string_view message, std::string_view url, std::string_view filename) {
  startNativeShare();
  KDebug::LogBlue("[KiOSLocalNativeShare] showNativeShare " + std::string(message) + " " + std::string(url) + " " +
                  std::string(filename));
}

void KiOSLocalNativeShare::shareDidComplete(std::string_view boolValue) {
  KDebug::Log("[KiOSLocalNativeShare] NativeShareDidComplete " + std::string(boolValue));
  // The answer's value stays in the log; the notification is posted with its name alone.
  NotificationServer::instance().postNotification("NativeShareDidComplete");
}

}  // namespace carom
