#pragma once

namespace carom {

// The onboarding's side of the final boot step: starts the first playthrough.
// A scene component implements it; the final boot step finds it at run time.
class IBootOnboarding {
 public:
  virtual ~IBootOnboarding() = default;
  virtual void startOnboarding() = 0;
};

}  // namespace carom
