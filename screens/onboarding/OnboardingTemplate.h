#pragma once

namespace carom {

class Transform;

// The recipes of the first-level onboarding ("OnboardingV3Panel": the aim demonstration and the
// fade with its "try it" button) and of the opening story ("OpeningAnimaticPanel"), built once
// into the interface.
class OnboardingTemplate {
 public:
  static void build(Transform* interfaceRoot);
};

}  // namespace carom
