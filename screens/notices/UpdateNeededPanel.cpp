/*
 * Answers whether the build is too old by asking UpdateNeededCheck, and handles the update press
 * by logging it when analytics is present, then opening the address read from configuration under
 * kUpdateAddressKey.
 */
#include "screens/notices/UpdateNeededPanel.h"

#include "engine/config/EnvironmentController.h"
#include "foundation/startup/UpdateNeededCheck.h"
#include "platform/launch/UrlOpener.h"
#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

bool UpdateNeededPanel::needsToShowUpdatePanel() { return UpdateNeededCheck::needsToShowUpdatePanel(); }

void UpdateNeededPanel::getUpdateWasPressed() {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventAppNeedsUpdateDidPress();
  UrlOpener::open(EnvironmentController::instance().stringForKey(kUpdateAddressKey));
}

}  // namespace carom
