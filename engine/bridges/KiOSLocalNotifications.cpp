/*
 * Answers a badge reset with a log line and changes no state.
 */
#include "engine/bridges/KiOSLocalNotifications.h"

#include "engine/logging/KDebug.h"

namespace carom {

void KiOSLocalNotifications::resetLocalNotificationBadge() {
  KDebug::LogBlue("[KiOSLocalNotifications] resetLocalNotificationBadge.");
}

}  // namespace carom
