/*
 * Passes the boot's request to start onboarding straight on to the onboarding panel.
 */
#include "app/flow/FirstPlaythrough.h"

#include "screens/onboarding/OnboardingV3Panel.h"

namespace carom {

void FirstPlaythrough::startOnboarding() { OnboardingV3Panel::startOnboarding(); }

}  // namespace carom
