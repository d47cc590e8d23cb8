/*
 * Hands a step's number and id to analytics, together with the onboarding's own id.
 */
#include "screens/onboarding/OnboardingStep.h"

#include "services/analytics/WumbleAnalyticsController.h"

namespace carom {

void OnboardingStep::send() const {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventOnboardingStep(number, id, kOnboardingId);
}

}  // namespace carom
