/*
 * Logs the status the platform delivers, then passes it to the static callback if one is set.
 */
#include "engine/bridges/KiOSAdUtilities.h"

#include "engine/logging/KDebug.h"

namespace carom {

void KiOSAdUtilities::RequestTrackingAuthorizationDidComplete(std::string_view statusValue) {
  KDebug::Log("[KiOSAdUtilities] RequestTrackingAuthorizationDidComplete - " + std::string(statusValue));
  if (trackingAuthorizationCallback) trackingAuthorizationCallback(std::string(statusValue));
}

}  // namespace carom
