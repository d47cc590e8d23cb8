#include "screens/onboarding/OnboardingMapLessons.h"

#include "screens/onboarding/OnboardingV3Panel.h"

namespace carom {

void OnboardingMapLessons::teachEvents() { OnboardingV3Panel::teachEvents(); }
void OnboardingMapLessons::teachCrafting() { OnboardingV3Panel::teachCrafting(); }
void OnboardingMapLessons::teachStarChest() { OnboardingV3Panel::teachStarChest(); }

}  // namespace carom
