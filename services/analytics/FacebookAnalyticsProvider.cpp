/*
 * Leaves booted false and logs that collection is off, then boots the social-network wrapper if
 * there is one.
 */
#include "services/analytics/FacebookAnalyticsProvider.h"

#include "engine/logging/KDebug.h"
#include "services/social/FacebookWrapper.h"

namespace carom {

void FacebookAnalyticsProvider::bootstrap() {
  booted = false;
  KDebug::Log("[FacebookAnalyticsProvider] Platform not supported, disabling Facebook data collection.");
  if (FacebookWrapper* wrapper = FacebookWrapper::instance()) wrapper->bootstrap();
}

}  // namespace carom
