#include "services/analytics/FacebookAnalyticsProvider.h"

#include "engine/logging/KDebug.h"

namespace carom {

void FacebookAnalyticsProvider::bootstrap() {
  booted = false;
  KDebug::Log("[FacebookAnalyticsProvider] Platform not supported, disabling Facebook data collection.");
}

}  // namespace carom
